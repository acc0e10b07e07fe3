#pragma once

#include "core/shell/panel_ui.h"
#include "core/shell/validate_report.h"
#include "scripted_ui.h"

namespace lexaloom::testing {

// A validate window as a run sees it: its PanelUi over the ScriptedUi, and what it draws.
class FakeValidateHost final : public ValidateHost, private ProgressPanel {
public:
    explicit FakeValidateHost(ScriptedUi &ui)
        : m_panelUi(ui, *this)
    {
    }
    Ui &taskUi() override { return m_panelUi; }
    void refresh(const ValidateDisplay &display) override
    {
        issues = display.issueCount;
        busy = display.busy;
        mark = display.mark;
        ++refreshes;
    }
    void setPanelText(const QString &text) override { statusLabel = text; }
    void setPanelRange(qint64, qint64) override {}
    void setPanelValue(qint64 value) override { progress = value; }

    qint64 issues = 0;
    bool busy = false;
    ValidateMark mark = ValidateMark::None;
    QString statusLabel;
    qint64 progress = 0;
    int refreshes = 0;

private:
    PanelUi m_panelUi;
};

} // namespace lexaloom::testing
