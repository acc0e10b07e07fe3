#pragma once

#include <QString>
#include <QStringList>

#include "core/shell/tool_outcome.h"

namespace lexaloom {

class Ui;
struct DictionaryDocument;
struct MainSettings;

namespace iseVariantTexts {
inline const QString title = QStringLiteral("GB primary to -ize/-ise script (Orvel - GB)");
inline const QString saveTitle = QStringLiteral("Save the -ise variant");
inline const QString status = QStringLiteral("Writing the -ise variant... <ESC> to abort.");
inline const QString logHeading = QStringLiteral("GB primary to -ize/-ise script (Orvel - GB)\n"
                                                 "===========================================\n");
// %1 the running number, %2 the primary's entry, %3 the variant's.
inline const QString convertedLine = QStringLiteral("Converted #%1: \"%2\" -> \"%3\"");
inline const QString droppedLine =
    QStringLiteral("Dropped #%1: \"%2\" (its -ise form \"%3\" is already in the dictionary)");
// %1 converted, %2 kept as exceptions, %3 dropped.
inline const QString totals = QStringLiteral("Converted a total of %1 words. Kept %2 exceptions. Dropped %3 words.");
inline const QString sameFile =
    QStringLiteral("The -ise variant can't replace the dictionary it is made from.\n\nChoose another name.");
// %1 the variant's .dic, %2 its log, %3 the totals.
inline const QString written = QStringLiteral("The -ise variant is written:\n%1\n\n%3\n\nThe log:\n%2");
} // namespace iseVariantTexts

// The -ise variant of an -ize primary GB dictionary, entry by entry in the primary's
// order: an entry whose word ends in one of the -ize endings of the regional-variants
// tool ("ize", "izing", "ized", "izes", "zation", "zations", case-sensitive) and is not
// one of the exceptions gets the matching -ise ending ("ise", "ising", ..., "sations");
// its flags and tags stay, so the forms its flags derive change with it. A converted
// entry equal to an entry the primary already has is dropped. Exceptions are the
// regional tool's list: one word a line, blank lines ignored.
struct IseVariant {
    QStringList entries;
    QString log; // the heading, one line per converted or dropped entry, the totals
    qint64 converted = 0;
    qint64 excepted = 0;
    qint64 dropped = 0;
};

// Runs as a long task over `ui` (Escape asks "Really abort?"); Empty with no entries
// ("No dictionary words found."), Aborted when the user stopped it.
ToolResult<IseVariant> MakeIseVariant(const DictionaryDocument &primary, const QString &exceptionsText,
                                      const MainSettings &settings, Ui &ui);

// The menu command: asks where to write the variant, makes it and writes it with the
// primary's .aff as a new pair, and its log beside it (the .dic's name with ".log").
// The primary stays as it is. The name of the primary itself is refused.
ToolOutcome RunIseVariantScript(const DictionaryDocument &primary, const QString &exceptionsText,
                                const MainSettings &settings, Ui &ui);

// The log beside a variant's .dic: "en_GB-ise.dic" -> "en_GB-ise.log".
QString IseVariantLogPath(const QString &dicPath);

} // namespace lexaloom
