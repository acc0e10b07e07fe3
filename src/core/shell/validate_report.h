#pragma once

#include <QString>
#include <QStringView>

#include <optional>

#include "core/shell/shared_texts.h"

namespace lexaloom {

class Ui;
struct MainSettings;

// The words the validate windows share (AC Validate, Thesaurus Validate, HYP Validate,
// AutoText Validate).
namespace validateTexts {
inline const QString issuesCaption = QStringLiteral("Issues:");
inline const QString done = QStringLiteral("Done!");
inline const QString totalWordlist = QStringLiteral("Total wordlist:");
inline const QString skippingDictionary = QStringLiteral("No dictionary found - skipping dictionary checks...\n\n\n");
inline const QString notFound = QStringLiteral("Not found:'");
inline const QString exportTitle = QStringLiteral("Export results to file");
inline const QString exportFilter = sharedTexts::txtFilter;
inline const QString escapeHint = sharedTexts::escToAbort;
// What ends a report line that names an entry of the list or a line of a text, so a
// double click on it can go there.
inline const QString entryReference = QStringLiteral("\u2192Entry ");
inline const QString lineReference = QStringLiteral("\u2192Line ");
// %1 the number of issues counted but not listed.
inline const QString unlistedIssues = QStringLiteral("%1 more issues not listed: not enough memory for the report.");
} // namespace validateTexts

enum class ValidateMark { None, Done, Aborted };

// What a run leaves for the window: the report box's whole text (the introduction
// included), the issue counter and the ✓/✗ mark.
struct ValidateDisplay {
    QString report;
    qint64 issueCount = 0;
    ValidateMark mark = ValidateMark::None;
    bool busy = false;
};

// The window a validate session runs in: `taskUi` is its PanelUi, `refresh` redraws
// the report, the counter and the mark.
class ValidateHost {
public:
    virtual ~ValidateHost() = default;
    virtual Ui &taskUi() = 0;
    virtual void refresh(const ValidateDisplay &display) = 0;
};

enum class ValidateOutcome { NoIssues, IssuesFound, Aborted };

// The report of a validate window: lines appended at once or gathered for the end of a
// step, the issue count, the mark, Clear and Export.
class ValidateReport final {
public:
    // The report may take `memoryBudget` bytes (0: MemoryBudget()): past it issues are
    // still counted, and each step says how many it could not list.
    ValidateReport(QString introduction, const MainSettings &settings, Ui &ui, ValidateHost &host,
                   qint64 memoryBudget = 0);
    ValidateReport(const ValidateReport &) = delete;
    ValidateReport &operator=(const ValidateReport &) = delete;

    const ValidateDisplay &display() const { return m_display; }
    const QString &introduction() const { return m_introduction; }
    // "Issues:" + the count.
    QString issuesText() const;
    ValidateHost &host() { return m_host; }
    const MainSettings &settings() const { return m_settings; }

    // A run: start(), its steps, then finish() or abort().
    void start();
    // Written at once.
    void append(const QString &line);
    // Kept for the end of the step.
    void gather(const QString &line);
    // A gathered line that counts as an issue (listed while the report has room).
    void issue(const QString &line);
    // The gathered lines and an empty one join the report.
    void endStep();
    // ✓; the outcome by the issue count.
    ValidateOutcome finish();
    // The gathered lines of the step are dropped, "Aborted." joins the report, ✗.
    ValidateOutcome abort();
    void refresh();

    // "Clear": the introduction again.
    void clear();
    // "Export": the report to a text file chosen with the save dialog. True when written.
    bool exportReport();

private:
    void flushUnlisted();

    QString m_introduction;
    const MainSettings &m_settings;
    Ui &m_ui;
    ValidateHost &m_host;
    ValidateDisplay m_display;
    QString m_buffer;
    qint64 m_memoryBudget = 0;
    qint64 m_unlisted = 0;
};

// "→Entry " / "→Line " + the 1-based number.
QString EntryReference(qint64 index);
QString LineReference(qint64 lineNumber);
// The 0-based entry (or the 1-based line) a report line names at its end with
// `reference` and a number; nothing for other lines.
std::optional<qint64> ReferencedEntry(QStringView reportLine);
std::optional<qint64> ReferencedLine(QStringView reportLine);

} // namespace lexaloom
