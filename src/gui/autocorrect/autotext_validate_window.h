#pragma once

#include <functional>

#include "core/autocorrect/autotext_tools.h"
#include "gui/shell/validate_window.h"

namespace lexaloom {

class Ui;
class Workbench;

// AutoText Tools > "AutoText Validate": refuses an empty catalogue and opens the window
// modally. `showEntry` selects an entry's row on the AutoText tab (a double click on a
// report line).
void OpenAutoTextValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui,
                                const std::function<void(qint64)> &showEntry);

class AutoTextValidateWindow final : public ValidateWindow {
    Q_OBJECT

public:
    AutoTextValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui,
                           const std::function<void(qint64)> &showEntry);

    AutoTextValidateSession &session() { return m_session; }

private:
    AutoTextValidateSession m_session;
};

} // namespace lexaloom
