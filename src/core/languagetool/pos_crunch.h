#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/shell/tool_outcome.h"

namespace lexaloom {

class Ui;
struct MainSettings;

namespace posCrunchTexts {
inline const QString title = QStringLiteral("(Un)Crunch POS");
inline const QString question =
    QStringLiteral("Crunch a POS dictionary (word, lemma and tags a line) into one line per lemma,\n"
                   "or uncrunch such lines back into a POS dictionary?");
inline const QString crunchChoice = QStringLiteral("Crunch");
inline const QString uncrunchChoice = QStringLiteral("Uncrunch");
inline const QString cancelChoice = QStringLiteral("Cancel");
inline const QString openPosTitle = QStringLiteral("Open POS dictionary");
inline const QString openCrunchedTitle = QStringLiteral("Open crunched POS dictionary");
inline const QString saveCrunchedTitle = QStringLiteral("Save crunched POS dictionary");
inline const QString savePosTitle = QStringLiteral("Save POS dictionary");
inline const QString fileFilter = QStringLiteral("Text (*.txt)|*.txt");
inline const QString crunchStatus = QStringLiteral("Crunching POS... <ESC> to abort.");
inline const QString uncrunchStatus = QStringLiteral("Uncrunching POS... <ESC> to abort.");
// %1 the line number, %2 the line.
inline const QString badPosLine = QStringLiteral("Line %1 is not a word, a lemma and tags separated by tabs:\n%2");
inline const QString badCrunchedLine = QStringLiteral("Line %1 is not a lemma followed by POS=forms fields:\n%2");
inline const QString nothingFound = QStringLiteral("No POS lines found.");
// %1 lines, %2 lemmas, %3 the file written.
inline const QString crunched = QStringLiteral("Crunched %1 lines into %2 lemmas:\n%3");
inline const QString uncrunched = QStringLiteral("Uncrunched %2 lemmas into %1 lines:\n%3");
} // namespace posCrunchTexts

// The names a crunched line gives the POS tags: a rule's source (the dictionary's
// notation, "Adjective: comparative") for its target tag ("JJR") when the first rule
// with that target is also the first rule with that source, so the name leads back
// to the same tag; any other tag is written as "#" + the tag.
class PosNames final {
public:
    explicit PosNames(const QStringList &rules);
    QString nameOf(const QString &tag) const;
    // Empty when `name` (unescaped, `literal` when it was written with "#") names no tag.
    QString tagOf(const QString &name) const;

private:
    QHash<QString, QString> m_names; // tag -> source
    QHash<QString, QString> m_tags;  // source -> tag
};

// A POS dictionary text (word TAB lemma TAB tags a line, LanguageTool's export) and its
// crunched form: one line per lemma, in the order lemmas first appear, the lemma then
// one TAB-separated field per tag in the order met, "POS=form,form". In fields a
// backslash escapes "\", TAB ("\t"), ",", "=" and a leading "#". Blank lines are
// skipped; a line repeated is kept once (uncrunching a crunched text gives back the
// lines as a set).
struct PosCrunchResult {
    QString text;
    qint64 lines = 0;  // POS lines: read by Crunch, written by Uncrunch
    qint64 lemmas = 0; // crunched lines: written by Crunch, read by Uncrunch
};

// Refused (a message names the first malformed line), Empty, Aborted or Done.
ToolResult<PosCrunchResult> CrunchPos(QStringView text, const PosNames &names, const MainSettings &settings, Ui &ui);
ToolResult<PosCrunchResult> UncrunchPos(QStringView text, const PosNames &names, const MainSettings &settings, Ui &ui);

// LanguageTool Tools > "(Un)Crunch POS": asks which way, the file to read and the file
// to write, with the rules of the selected language of the POS settings.
ToolOutcome RunPosCrunchTool(const QStringList &rules, const MainSettings &settings, Ui &ui);

} // namespace lexaloom
