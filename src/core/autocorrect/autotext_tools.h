#pragma once

#include <QString>
#include <QStringView>

#include "core/shell/tool_outcome.h"
#include "core/shell/validate_report.h"

namespace lexaloom {

class Ui;
struct AutoTextList;
struct MainSettings;

namespace autoTextToolTexts {
inline const QString noEntries = QStringLiteral("No AutoText entries found.");
inline const QString validateTitle = QStringLiteral("AutoText Validate");
inline const QString step1 = QStringLiteral("Step 1/2 - Checking names and shortcuts...");
inline const QString step2 = QStringLiteral("Step 2/2 - Checking content files...");
inline const QString totalEntries = QStringLiteral("Total AutoText entries:");
// Each issue line: the caption, the text in quotes, then "→Entry " and the entry's number.
inline const QString duplicateShortcut = QStringLiteral("Duplicate shortcut:'");
inline const QString emptyShortcut = QStringLiteral("Empty shortcut:'");
inline const QString invalidSpaces = QStringLiteral("Invalid spaces:'");
inline const QString missingContent = QStringLiteral("Content file missing:'");
inline const QString irregularContent = QStringLiteral("Content file not a regular file:'");
inline const QString emptyContent = QStringLiteral("Content file empty:'");
inline const QString unreadableContent = QStringLiteral("Content file unreadable:'");
// %1 the parser's message, %2 its line.
inline const QString malformedContent = QStringLiteral("Content file not well-formed (%1, line %2):'");
inline const QString saveTitle = QStringLiteral("Save fixed AutoText List As");
inline const QString fixedEntries = QStringLiteral("Fixed entries:");
} // namespace autoTextToolTexts

// AutoText Tools > "AutoText Validate": the names and shortcuts of the catalogue, then
// each entry's content file (there, a regular file, not empty, well-formed XML). The
// report names each entry it speaks of, so a double click can show it. It changes
// nothing.
class AutoTextValidateSession final {
public:
    AutoTextValidateSession(const AutoTextList &list, const MainSettings &settings, Ui &ui, ValidateHost &host);
    AutoTextValidateSession(const AutoTextValidateSession &) = delete;
    AutoTextValidateSession &operator=(const AutoTextValidateSession &) = delete;

    static QString introductionText();
    // Before the window opens: refuses an empty catalogue (false: no window).
    static bool prepare(const AutoTextList &list, Ui &ui);

    ValidateReport &report() { return m_report; }
    const ValidateDisplay &display() const { return m_report.display(); }
    ValidateOutcome process();

private:
    bool checkNames();
    bool checkContents();

    const AutoTextList &m_list;
    const MainSettings &m_settings;
    ValidateReport m_report;
};

// The catalogue's text with the invalid spaces of every entry's abbreviated name and
// name repaired in place (the dictionary's rule); everything else as it was. `fixed`
// counts the entries changed.
QString FixedAutoTextCatalogue(QStringView catalogue, qint64 &fixed);

// AutoText Tools > "Fix invalid spaces": the list shown is read-only, so the repaired
// catalogue is written as a copy chosen with the save dialog. The number of entries
// fixed; Done with 0 when there was nothing to fix.
ToolResult<qint64> FixAutoTextSpaces(const AutoTextList &list, const MainSettings &settings, Ui &ui);

} // namespace lexaloom
