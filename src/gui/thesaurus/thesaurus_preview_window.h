#pragma once

#include "core/shell/panel_ui.h"
#include "core/thesaurus/thesaurus_preview.h"
#include "gui/shell/tool_window.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lexaloom {

class Ui;
class Workbench;

// Thesaurus Tools > "Preview Thesaurus": refuses an empty thesaurus, builds the
// AffixTable when a dictionary is open and opens the window modally.
void OpenThesaurusPreviewWindow(QWidget *parent, Workbench &workbench, Ui &ui);

// The window: "Word:", "Look up", the label that says how the word was found, the
// meanings with their synonyms, and the progress of the stems' search. A double click
// on a synonym looks it up.
class ThesaurusPreviewWindow final : public ToolWindow {
    Q_OBJECT

public:
    ThesaurusPreviewWindow(QWidget *parent, Workbench &workbench, Ui &ui);

    ThesaurusPreviewSession &session() { return m_session; }
    void lookUp(const QString &word);

private:
    void draw();

    ProgressBarPanel m_progressPanel;
    PanelUi m_panelUi;
    ThesaurusPreviewSession m_session;

    QLineEdit *m_word = nullptr;
    QPushButton *m_lookUp = nullptr;
    QLabel *m_found = nullptr;
    QTreeWidget *m_meanings = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace lexaloom
