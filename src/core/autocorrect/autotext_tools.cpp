#include "core/autocorrect/autotext_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include "core/autocorrect/autocorrect_list.h"
#include "core/autocorrect/autotext_files.h"
#include "core/dictionary/fix_invalid_spaces.h"
#include "core/shell/atomic_write.h"
#include "core/shell/file_dialogs.h"
#include "core/shell/long_task.h"
#include "core/shell/settings.h"
#include "core/shell/text_codec.h"
#include "core/shell/ui.h"

namespace lexaloom {

namespace {

const QLatin1String entryTag("<block-list:block ");
const QStringView nameAttributes[] = {u"abbreviated-name=", u"block-list:name="};

QString issueLine(const QString &caption, QStringView text, qint64 index)
{
    return caption + text.toString() + QLatin1Char('\'') + EntryReference(index);
}

bool hasInvalidSpaces(const QString &text)
{
    return NormaliseWordSpaces(text) != text;
}

// The content path as the report shows it: from the catalogue's folder.
QString shownPath(const QString &cataloguePath, const QString &contentPath)
{
    return QFileInfo(cataloguePath).dir().relativeFilePath(contentPath);
}

} // namespace

AutoTextValidateSession::AutoTextValidateSession(const AutoTextList &list, const MainSettings &settings, Ui &ui,
                                                 ValidateHost &host)
    : m_list(list)
    , m_settings(settings)
    , m_report(introductionText(), settings, ui, host)
{
}

QString AutoTextValidateSession::introductionText()
{
    return QStringLiteral("AutoText Validate V1.0 - 2026-12-11\n"
                          "============================\n"
                          "\n"
                          "This tool will analyse the AutoText list finding issues, such as entries\n"
                          "without their content file, content files that are empty or not well-formed,\n"
                          "shortcuts used twice and names with invalid spaces.\n"
                          "Double click a line with an entry number to show that entry.\n"
                          "\n\n");
}

bool AutoTextValidateSession::prepare(const AutoTextList &list, Ui &ui)
{
    if (!list.entries.isEmpty())
        return true;
    ui.showMessage(LongTask::warningTitle(), autoTextToolTexts::noEntries, MessageIcon::Warning);
    ui.setStatusText(LongTask::abortedText());
    return false;
}

ValidateOutcome AutoTextValidateSession::process()
{
    m_report.start();
    return checkNames() && checkContents() ? m_report.finish() : m_report.abort();
}

bool AutoTextValidateSession::checkNames()
{
    using namespace autoTextToolTexts;
    m_report.append(step1);
    const qint64 n = m_list.entries.size();
    LongTask task(m_report.host().taskUi(), m_settings);
    task.begin(validateTexts::escapeHint, n);
    QHash<QString, qint64> shortcuts;
    const bool completed = task.forEach(
        n, [&](qint64 i) { task.showValue(i); },
        [&](qint64 i) {
            const AutoTextEntry &entry = m_list.entries[i];
            if (entry.abbreviatedName.isEmpty())
                m_report.issue(issueLine(emptyShortcut, entry.name, i));
            else if (shortcuts.contains(entry.abbreviatedName))
                m_report.issue(issueLine(duplicateShortcut, entry.abbreviatedName, i));
            else
                shortcuts.insert(entry.abbreviatedName, i);
            for (const QString *text : {&entry.abbreviatedName, &entry.name})
                if (hasInvalidSpaces(*text))
                    m_report.issue(issueLine(invalidSpaces, *text, i));
        });
    if (!completed) {
        task.cancel(QString());
        return false;
    }
    task.finish(QString());
    m_report.gather(validateTexts::done);
    m_report.gather(totalEntries + task.formatCount(n));
    m_report.gather(QString());
    m_report.gather(QString());
    m_report.endStep();
    return true;
}

bool AutoTextValidateSession::checkContents()
{
    using namespace autoTextToolTexts;
    m_report.append(step2);
    const qint64 n = m_list.entries.size();
    LongTask task(m_report.host().taskUi(), m_settings);
    task.begin(validateTexts::escapeHint, n);
    // Several entries may name one file: it is read and parsed once, and every entry
    // that names it gets its finding.
    QHash<QString, QString> findings; // path -> the caption of its fault, empty when sound
    const auto check = [&](const QString &path) -> QString {
        const QFileInfo info(path);
        if (!info.exists())
            return missingContent;
        // A FIFO or a device would block the reader or never end.
        if (!info.isFile())
            return irregularContent;
        if (info.size() == 0)
            return emptyContent;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return unreadableContent;
        QXmlStreamReader xml(&file);
        bool element = false;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement)
                element = true;
        }
        if (xml.hasError())
            return malformedContent.arg(xml.errorString()).arg(xml.lineNumber());
        return element ? QString() : emptyContent;
    };
    const bool completed = task.forEach(
        n,
        [&](qint64 i) {
            task.showValue(i);
            m_report.refresh();
        },
        [&](qint64 i) {
            const QString path = AutoTextContentPath(m_list.path, m_list.entries[i].packageName);
            auto found = findings.constFind(path);
            if (found == findings.cend())
                found = findings.insert(path, check(path));
            if (!found->isEmpty())
                m_report.issue(issueLine(*found, shownPath(m_list.path, path), i));
        });
    if (!completed) {
        task.cancel(QString());
        return false;
    }
    task.finish(QString());
    m_report.gather(validateTexts::done);
    m_report.gather(QString());
    m_report.gather(QString());
    m_report.endStep();
    return true;
}

QString FixedAutoTextCatalogue(QStringView catalogue, qint64 &fixed)
{
    fixed = 0;
    QString out;
    out.reserve(catalogue.size());
    qsizetype copied = 0;
    qsizetype at = catalogue.indexOf(entryTag);
    while (at >= 0) {
        const qsizetype next = catalogue.indexOf(entryTag, at + entryTag.size());
        const QStringView element = catalogue.sliced(at, (next < 0 ? catalogue.size() : next) - at);
        bool changed = false;
        // The two values in the order they stand, each replaced where it is.
        struct Span {
            qsizetype start;
            qsizetype end;
        };
        std::vector<Span> spans;
        for (QStringView attribute : nameAttributes) {
            const qsizetype name = element.indexOf(attribute);
            const qsizetype start = name < 0 ? -1 : name + attribute.size();
            if (start < 0 || start >= element.size() || (element[start] != u'"' && element[start] != u'\''))
                continue;
            const qsizetype end = element.indexOf(element[start], start + 1);
            spans.push_back({at + start + 1, at + (end < 0 ? element.size() : end)});
        }
        std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.start < b.start; });
        for (const Span &span : spans) {
            // "abbreviated-name=" is found inside "block-list:abbreviated-name=" too, but
            // never inside "block-list:name="; overlapping spans are one value.
            if (span.start < copied)
                continue;
            const QStringView value = catalogue.sliced(span.start, span.end - span.start);
            const QString repaired = NormaliseWordSpaces(value);
            out += catalogue.sliced(copied, span.start - copied);
            out += repaired;
            copied = span.end;
            changed = changed || repaired != value;
        }
        fixed += changed;
        at = next;
    }
    out += catalogue.sliced(copied);
    return out;
}

ToolResult<qint64> FixAutoTextSpaces(const AutoTextList &list, const MainSettings &settings, Ui &ui)
{
    using namespace autoTextToolTexts;
    ToolResult<qint64> result;
    ui.setStatusText(fixSpacesTexts::starting);
    if (list.entries.isEmpty()) {
        ui.showMessage(LongTask::warningTitle(), noEntries, MessageIcon::Warning);
        ui.setStatusText(LongTask::abortedText());
        result.outcome = ToolOutcome::Empty;
        return result;
    }
    const qint64 n = list.entries.size();
    LongTask task(ui, settings);
    task.begin(fixSpacesTexts::starting, n);
    qint64 toFix = 0;
    const bool completed = task.forEach(
        n, [&](qint64 i) { task.showProgress(fixSpacesTexts::processing + QString::number(i) + fixSpacesTexts::toAbort, i); },
        [&](qint64 i) {
            const AutoTextEntry &entry = list.entries[i];
            toFix += hasInvalidSpaces(entry.abbreviatedName) || hasInvalidSpaces(entry.name);
        });
    if (!completed) {
        task.cancel();
        result.outcome = ToolOutcome::Aborted;
        return result;
    }
    if (toFix == 0) {
        ui.showMessage(LongTask::warningTitle(), fixSpacesTexts::nothingToFix, MessageIcon::Warning);
        task.finish(QStringLiteral("OK."));
        return result;
    }
    QFile file(list.path);
    if (!file.open(QIODevice::ReadOnly)) {
        task.cancel(QString());
        ui.showMessage(fileTexts::errorTitle, fileTexts::cannotRead.arg(list.path, file.errorString()),
                       MessageIcon::Error);
        ui.setStatusText(LongTask::abortedText());
        result.outcome = ToolOutcome::Failed;
        return result;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const QByteArrayView body = WithoutUtf8Bom(bytes);
    const QString fixedText = FixedAutoTextCatalogue(DecodeLossless(body), result.value);
    const QString path = AskSavePath(ui, saveTitle, autoTextTexts::fileFilter, QStringLiteral(".xml"));
    if (path.isEmpty()) {
        task.cancel();
        result.value = 0;
        result.outcome = ToolOutcome::Aborted;
        return result;
    }
    // The copy keeps the catalogue's byte-order mark, or its absence.
    QByteArray out = bytes.first(bytes.size() - body.size());
    out += EncodeLossless(fixedText);
    AtomicFileWriter writer(path);
    if (!writer.open() || !writer.write(out) || !writer.commit()) {
        task.cancel(QString());
        ui.showMessage(fileTexts::errorTitle, fileTexts::cannotWrite.arg(path, writer.errorString()),
                       MessageIcon::Error);
        ui.setStatusText(LongTask::abortedText());
        result.value = 0;
        result.outcome = ToolOutcome::Failed;
        return result;
    }
    task.finish(fixedEntries + QString::number(result.value));
    return result;
}

} // namespace lexaloom
