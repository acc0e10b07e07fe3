#pragma once

#include <QString>

#include "core/shell/tool_outcome.h"

namespace lexaloom {

class Ui;
struct AffixTable;
struct DictionaryDocument;
struct MainSettings;

namespace unPfxTexts {
inline const QString title = QStringLiteral("UnPFX .DIC");
inline const QString status = QStringLiteral("Removing prefix flags... <ESC> to abort.");
inline const QString aliasesRefused =
    QStringLiteral("UnPFX can't rewrite a dictionary whose flags are aliases (AF).");
inline const QString nothingToDo = QStringLiteral("No word has a prefix flag.");
// %1 entries rewritten, %2 entries added, %3 entries kept with their prefix flags.
inline const QString done = QStringLiteral("Removed the prefix flags of %1 words, adding %2 words.\n\n"
                                           "Kept as they were (their forms need their prefix flags): %3");
} // namespace unPfxTexts

struct UnPfxResult {
    qint64 rewritten = 0; // entries that lost their prefix flags
    qint64 added = 0;     // new entries for their prefixed forms
    qint64 kept = 0;      // entries left as they were: no rewrite keeps their forms
};

// Dictionary Tools > "UnPFX .DIC": every entry loses its prefix flags, and each of its
// prefixed forms becomes an entry of its own, right after it: the prefixed word with
// the entry's suffix flags and the prefix's continuation flags that still give only
// forms of the entry (the cross-product ones), and its flags without an affix group
// (NEEDAFFIX left out); a form no such entry gives is added as a word of its own.
// Tags follow every new entry. The forms the dictionary derives stay the same set: an
// entry whose rewrite would lose or add a form keeps its prefix flags (counted in
// `kept`), as does one with a flag that names both a prefix and a suffix group or a
// prefix group without cross product (which the engine does not derive). One undo step; Escape leaves the dictionary as it was. Refused for a .aff
// with flag aliases (AF), whose entries name alias numbers, not flags.
ToolResult<UnPfxResult> UnPfxDictionary(DictionaryDocument &doc, AffixTable &table, const MainSettings &settings,
                                        Ui &ui);

} // namespace lexaloom
