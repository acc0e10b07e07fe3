#include "core/hyphenation/hyphenation_spaces.h"

#include "core/dictionary/fix_invalid_spaces.h"
#include "core/hyphenation/hyphenation_document.h"
#include "core/hyphenation/hyphenation_files.h"
#include "core/hyphenation/hyphenation_patterns.h"
#include "core/shell/long_task.h"
#include "core/shell/ui.h"

namespace lexaloom {

QString RepairPatternLineSpaces(QStringView line)
{
    QString spaced = line.toString();
    spaced.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QStringView trimmed = QStringView(spaced).trimmed();
    // A comment says what it likes; only its ends are the file's.
    if (trimmed.startsWith(u'%'))
        return trimmed.toString();
    return NormaliseWordSpaces(spaced);
}

ToolResult<qint64> FixHyphenationSpaces(HyphenationDocument &doc, const MainSettings &settings, Ui &ui)
{
    using namespace fixSpacesTexts;
    ToolResult<qint64> result;
    ui.setStatusText(starting);
    if (doc.text.isEmpty()) {
        ui.showMessage(LongTask::warningTitle(), hyphenationTexts::dicEmpty, MessageIcon::Warning);
        ui.setStatusText(LongTask::abortedText());
        result.outcome = ToolOutcome::Empty;
        return result;
    }
    const QList<QStringView> lines = QStringView(doc.text).split(u'\n');
    const qint64 count = lines.size();
    LongTask task(ui, settings);
    task.begin(starting, count);
    QString fixed;
    fixed.reserve(doc.text.size());
    const bool completed = task.forEach(
        count, [&](qint64 i) { task.showProgress(processing + QString::number(i) + toAbort, i); },
        [&](qint64 i) {
            const QStringView line = lines[i];
            const QString repaired = RepairPatternLineSpaces(line);
            if (repaired != line)
                ++result.value;
            if (i > 0)
                fixed += QLatin1Char('\n');
            fixed += repaired;
        });
    if (!completed) {
        task.cancel();
        result.value = 0;
        result.outcome = ToolOutcome::Aborted;
        return result;
    }
    if (result.value == 0) {
        ui.showMessage(LongTask::warningTitle(), nothingToFix, MessageIcon::Warning);
        task.finish(hyphenationTexts::okStatus);
        return result;
    }
    doc.text = std::move(fixed);
    doc.changed = true;
    task.finish(hyphenationSpacesTexts::fixedLines + QString::number(result.value));
    return result;
}

} // namespace lexaloom
