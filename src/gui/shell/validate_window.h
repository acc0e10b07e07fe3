#pragma once

#include <QStringView>

#include <functional>

#include "core/shell/panel_ui.h"
#include "core/shell/validate_report.h"
#include "gui/shell/tool_window.h"

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace lexaloom {

// The window of a validate tool (Thesaurus, HYP and AutoText Validate): the report box,
// "Process", "Export", "Close", the pane buttons, the progress, the ✓/✗ mark and the
// issue counter. A double click on a report line hands the line to the tool, which
// shows what it names. The tool's session does the work; the window draws its report.
class ValidateWindow : public ToolWindow, protected ValidateHost {
    Q_OBJECT

public:
    ValidateWindow(Ui &ui, QWidget *parent);
    ~ValidateWindow() override;

protected:
    // Called by the derived window once its session exists.
    void attachReport(ValidateReport &report, std::function<void()> process,
                      std::function<void(QStringView line)> lineActivated);

    // ValidateHost
    Ui &taskUi() override { return m_panelUi; }
    void refresh(const ValidateDisplay &display) override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // A button or label of the tool's own, after "Export"; disabled with the others
    // while a run is busy.
    void addToolWidget(QWidget *widget);

private:
    void buildWidgets();
    void setControlsEnabled(bool enabled);

    ProgressBarPanel m_progressPanel;
    PanelUi m_panelUi;
    ValidateReport *m_session = nullptr;
    std::function<void(QStringView)> m_lineActivated;
    qsizetype m_reportShown = 0;
    bool m_busyShown = false;

    QPlainTextEdit *m_report = nullptr;
    QPushButton *m_process = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_close = nullptr;
    PaneButtons m_paneButtons;
    QHBoxLayout *m_buttonRow = nullptr;
    QList<QWidget *> m_toolWidgets;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_mark = nullptr;
    QLabel *m_issues = nullptr;
};

} // namespace lexaloom
