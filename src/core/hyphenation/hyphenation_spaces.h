#pragma once

#include <QString>
#include <QStringView>

#include "core/shell/tool_outcome.h"

namespace lexaloom {

class Ui;
struct HyphenationDocument;
struct MainSettings;

namespace hyphenationSpacesTexts {
inline const QString fixedLines = QStringLiteral("Fixed lines:");
} // namespace hyphenationSpacesTexts

// One line of a pattern file with its spaces repaired: tabs read as spaces, none at
// either end, a run inside made one (the dictionary's rule). A comment keeps its inside.
QString RepairPatternLineSpaces(QStringView line);

// Hyphenation Tools > "Fix invalid spaces": every line of the pattern text repaired.
// The number of lines fixed; the window applies the new text as one undoable edit.
ToolResult<qint64> FixHyphenationSpaces(HyphenationDocument &doc, const MainSettings &settings, Ui &ui);

} // namespace lexaloom
