#pragma once

#include <functional>

#include "core/hyphenation/hyphenation_validate.h"
#include "gui/shell/validate_window.h"

namespace lexaloom {

class Ui;
class Workbench;

// Where a double click on a report line goes: a line of the pattern pane, or an entry
// of the tab's dictionary word list.
struct HypValidateTargets {
    std::function<void(qint64 lineNumber)> showLine;
    std::function<void(qint64 entry)> showEntry;
};

// Hyphenation Tools > "HYP Validate": refuses a text without patterns, warns when there
// is no dictionary, and opens the window modally.
void OpenHypValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui, const HypValidateTargets &targets);

class HypValidateWindow final : public ValidateWindow {
    Q_OBJECT

public:
    HypValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui, const HypValidateTargets &targets);

    HypValidateSession &session() { return m_session; }

private:
    HypValidateSession m_session;
    QLabel *m_listLabel = nullptr;
};

} // namespace lexaloom
