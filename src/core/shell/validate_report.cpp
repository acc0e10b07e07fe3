#include "core/shell/validate_report.h"

#include <utility>

#include "core/shell/atomic_write.h"
#include "core/shell/file_dialogs.h"
#include "core/shell/format.h"
#include "core/shell/long_task.h"
#include "core/shell/memory_budget.h"
#include "core/shell/settings.h"
#include "core/shell/text_codec.h"
#include "core/shell/ui.h"

namespace lexaloom {

namespace {

std::optional<qint64> referenced(QStringView line, const QString &reference)
{
    const qsizetype at = line.lastIndexOf(reference);
    if (at < 0)
        return std::nullopt;
    const QStringView digits = line.sliced(at + reference.size()).trimmed();
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    if (!ok || n < 1 || digits.startsWith(u'+'))
        return std::nullopt;
    return n;
}

} // namespace

ValidateReport::ValidateReport(QString introduction, const MainSettings &settings, Ui &ui, ValidateHost &host,
                               qint64 memoryBudget)
    : m_introduction(std::move(introduction))
    , m_settings(settings)
    , m_ui(ui)
    , m_host(host)
    , m_memoryBudget(MemoryBudgetOr(memoryBudget))
{
    m_display.report = m_introduction;
}

QString ValidateReport::issuesText() const
{
    return validateTexts::issuesCaption + FormatCount(m_display.issueCount, m_settings.thousandsSeparator);
}

void ValidateReport::start()
{
    m_unlisted = 0;
    m_display.busy = true;
    m_display.mark = ValidateMark::None;
    m_display.issueCount = 0;
    m_buffer.clear();
    m_host.refresh(m_display);
}

void ValidateReport::append(const QString &line)
{
    m_display.report += line;
    m_display.report += QLatin1Char('\n');
    m_host.refresh(m_display);
}

void ValidateReport::gather(const QString &line)
{
    flushUnlisted();
    m_buffer += line;
    m_buffer += QLatin1Char('\n');
}

void ValidateReport::issue(const QString &line)
{
    ++m_display.issueCount;
    // The buffer, the report it joins and the window's copy of the report: a hostile
    // file (millions of blank entries) would otherwise ask for gigabytes of lines.
    const qint64 characters = m_display.report.size() + m_buffer.size() + line.size() + 1;
    if (m_unlisted > 0 || 3 * qint64(sizeof(QChar)) * characters > m_memoryBudget) {
        ++m_unlisted;
        return;
    }
    m_buffer += line;
    m_buffer += QLatin1Char('\n');
}

// The issues left out, said where the lines would have stood.
void ValidateReport::flushUnlisted()
{
    if (m_unlisted == 0)
        return;
    m_buffer += validateTexts::unlistedIssues.arg(FormatCount(m_unlisted, m_settings.thousandsSeparator));
    m_buffer += QLatin1Char('\n');
    m_unlisted = 0;
}

void ValidateReport::endStep()
{
    flushUnlisted();
    m_buffer += QLatin1Char('\n');
    m_display.report += m_buffer;
    m_buffer.clear();
    m_host.refresh(m_display);
}

ValidateOutcome ValidateReport::finish()
{
    m_display.mark = ValidateMark::Done;
    m_display.busy = false;
    m_host.refresh(m_display);
    return m_display.issueCount > 0 ? ValidateOutcome::IssuesFound : ValidateOutcome::NoIssues;
}

ValidateOutcome ValidateReport::abort()
{
    m_buffer.clear();
    m_unlisted = 0;
    m_display.mark = ValidateMark::Aborted;
    m_display.busy = false;
    append(LongTask::abortedText());
    return ValidateOutcome::Aborted;
}

void ValidateReport::refresh()
{
    m_host.refresh(m_display);
}

void ValidateReport::clear()
{
    m_display.report = m_introduction;
    m_host.refresh(m_display);
}

bool ValidateReport::exportReport()
{
    const QString path =
        AskSavePath(m_ui, validateTexts::exportTitle, validateTexts::exportFilter, QStringLiteral(".txt"));
    if (path.isEmpty())
        return false;
    QByteArray bytes(utf8ByteOrderMark.data(), utf8ByteOrderMark.size());
    bytes += EncodeLossless(NormaliseLineEnds(m_display.report));
    AtomicFileWriter writer(path);
    if (!writer.open() || !writer.write(bytes) || !writer.commit()) {
        m_ui.showMessage(fileTexts::errorTitle, fileTexts::cannotWrite.arg(path, writer.errorString()),
                         MessageIcon::Error);
        return false;
    }
    return true;
}

QString EntryReference(qint64 index)
{
    return validateTexts::entryReference + QString::number(index + 1);
}

QString LineReference(qint64 lineNumber)
{
    return validateTexts::lineReference + QString::number(lineNumber);
}

std::optional<qint64> ReferencedEntry(QStringView reportLine)
{
    const std::optional<qint64> n = referenced(reportLine, validateTexts::entryReference);
    return n ? std::optional<qint64>(*n - 1) : std::nullopt;
}

std::optional<qint64> ReferencedLine(QStringView reportLine)
{
    return referenced(reportLine, validateTexts::lineReference);
}

} // namespace lexaloom
