#pragma once

#include <functional>

#include "core/thesaurus/thesaurus_validate.h"
#include "gui/shell/validate_window.h"

namespace lexaloom {

class Ui;
class Workbench;

// Thesaurus Tools > "Thesaurus Validate": refuses an empty thesaurus, warns when there
// is no dictionary, builds the AffixTable and opens the window modally. `showEntry`
// focuses an entry of the Thesaurus list (a double click on a report line).
void OpenThesaurusValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui,
                                 const std::function<void(qint64)> &showEntry);

class ThesaurusValidateWindow final : public ValidateWindow {
    Q_OBJECT

public:
    ThesaurusValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui,
                            const std::function<void(qint64)> &showEntry);

    ThesaurusValidateSession &session() { return m_session; }

private:
    ThesaurusValidateSession m_session;
};

} // namespace lexaloom
