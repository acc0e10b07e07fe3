#include "core/dictionary_tools/ise_variant.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <array>
#include <utility>

#include "core/dictionary/dictionary_document.h"
#include "core/dictionary/dictionary_files.h"
#include "core/shell/atomic_write.h"
#include "core/shell/file_dialogs.h"
#include "core/shell/format.h"
#include "core/shell/long_task.h"
#include "core/shell/settings.h"
#include "core/shell/text_codec.h"
#include "core/shell/ui.h"

namespace lexaloom {

namespace {

// The regional-variants tool's endings, each with its -ise spelling.
const std::array<std::pair<QStringView, QStringView>, 6> izeToIse = {{{u"izations", u"isations"},
                                                                      {u"ization", u"isation"},
                                                                      {u"izing", u"ising"},
                                                                      {u"ized", u"ised"},
                                                                      {u"izes", u"ises"},
                                                                      {u"ize", u"ise"}}};

QSet<QString> exceptionWords(const QString &text)
{
    QSet<QString> words;
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        const QStringView word = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (!word.isEmpty())
            words.insert(word.toString());
    }
    return words;
}

// The word of an entry: the text before its first "/" (or its line break).
qsizetype wordLength(const QString &entry)
{
    const qsizetype lineEnd = entry.indexOf(u'\n');
    const qsizetype slash = QStringView(entry).left(lineEnd < 0 ? entry.size() : lineEnd).indexOf(u'/');
    if (slash >= 0)
        return slash;
    return lineEnd < 0 ? entry.size() : lineEnd;
}

// The entry as the logs show it: its line break as a space.
QString logged(QString entry)
{
    return entry.replace(u'\n', u' ');
}

} // namespace

ToolResult<IseVariant> MakeIseVariant(const DictionaryDocument &primary, const QString &exceptionsText,
                                      const MainSettings &settings, Ui &ui)
{
    ToolResult<IseVariant> result;
    const qint64 count = primary.wordCount();
    if (count == 0) {
        ui.showMessage(LongTask::warningTitle(), dictionaryTexts::noWords, MessageIcon::Warning);
        result.outcome = ToolOutcome::Empty;
        return result;
    }
    const QSet<QString> exceptions = exceptionWords(exceptionsText);
    QSet<QString> present;
    present.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        present.insert(primary.entries.at(i));

    IseVariant &variant = result.value;
    variant.entries.reserve(count);
    variant.log = iseVariantTexts::logHeading;
    const auto logLine = [&variant](const QString &line) {
        variant.log += line;
        variant.log += u'\n';
    };
    LongTask task(ui, settings);
    task.begin(iseVariantTexts::status, count);
    const bool finished = task.forEach(
        count, [&task](qint64 i) { task.showProgress(iseVariantTexts::status, i); },
        [&](qint64 i) {
            const QString &entry = primary.entries.at(i);
            const qsizetype length = wordLength(entry);
            const QStringView word = QStringView(entry).left(length);
            for (const auto &[ize, ise] : izeToIse) {
                if (!word.endsWith(ize))
                    continue;
                if (exceptions.contains(word.toString())) {
                    ++variant.excepted;
                    break;
                }
                QString converted = word.chopped(ize.size()).toString();
                converted.append(ise).append(QStringView(entry).mid(length));
                if (present.contains(converted)) {
                    ++variant.dropped;
                    logLine(iseVariantTexts::droppedLine.arg(FormatCount(variant.dropped, settings.thousandsSeparator),
                                                             logged(entry), logged(converted)));
                    return;
                }
                ++variant.converted;
                logLine(iseVariantTexts::convertedLine.arg(FormatCount(variant.converted, settings.thousandsSeparator),
                                                           logged(entry), logged(converted)));
                present.insert(converted);
                variant.entries.append(converted);
                return;
            }
            variant.entries.append(entry);
        });
    if (!finished) {
        task.cancel();
        result.outcome = ToolOutcome::Aborted;
        return result;
    }
    logLine(QString());
    logLine(iseVariantTexts::totals.arg(FormatCount(variant.converted, settings.thousandsSeparator),
                                        FormatCount(variant.excepted, settings.thousandsSeparator),
                                        FormatCount(variant.dropped, settings.thousandsSeparator)));
    task.finish(QStringLiteral("OK."));
    return result;
}

QString IseVariantLogPath(const QString &dicPath)
{
    const QFileInfo info(dicPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".log"));
}

ToolOutcome RunIseVariantScript(const DictionaryDocument &primary, const QString &exceptionsText,
                                const MainSettings &settings, Ui &ui)
{
    if (primary.wordCount() == 0) {
        ui.showMessage(LongTask::warningTitle(), dictionaryTexts::noWords, MessageIcon::Warning);
        return ToolOutcome::Empty;
    }
    const QString path = AskSavePath(ui, iseVariantTexts::saveTitle, dictionaryTexts::fileFilter,
                                     dictionaryTexts::fileExtension);
    if (path.isEmpty()) {
        ui.setStatusText(LongTask::abortedText());
        return ToolOutcome::Aborted;
    }
    if (!primary.path.isEmpty() && IsSameFile(path, primary.path)) {
        ui.showMessage(fileTexts::errorTitle, iseVariantTexts::sameFile, MessageIcon::Warning);
        return ToolOutcome::Refused;
    }
    ToolResult<IseVariant> made = MakeIseVariant(primary, exceptionsText, settings, ui);
    if (!made.done())
        return made.outcome;
    DictionaryDocument variant;
    variant.affText = primary.affText;
    variant.entries.reserve(made.value.entries.size(), 0);
    for (const QString &entry : std::as_const(made.value.entries))
        variant.entries.append(entry);
    if (!WriteDictionaryFiles(ui, settings, variant, path).done())
        return ToolOutcome::Failed;
    const QString logPath = IseVariantLogPath(path);
    AtomicFileWriter log(logPath);
    if (!(log.open() && log.write(EncodeLossless(made.value.log)) && log.commit())) {
        ui.showMessage(fileTexts::errorTitle, fileTexts::cannotWrite.arg(logPath, log.errorString()),
                       MessageIcon::Warning);
        return ToolOutcome::Failed;
    }
    const QString totals = iseVariantTexts::totals.arg(FormatCount(made.value.converted, settings.thousandsSeparator),
                                                       FormatCount(made.value.excepted, settings.thousandsSeparator),
                                                       FormatCount(made.value.dropped, settings.thousandsSeparator));
    ui.showMessage(iseVariantTexts::title, iseVariantTexts::written.arg(path, logPath, totals), MessageIcon::Information);
    return ToolOutcome::Done;
}

} // namespace lexaloom
