#include "gui/thesaurus/thesaurus_validate_window.h"

#include "core/app/workbench.h"

namespace lexaloom {

void OpenThesaurusValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui,
                                 const std::function<void(qint64)> &showEntry)
{
    if (!ThesaurusValidateSession::prepare(workbench.thesaurus, workbench.dictionary, workbench.affixTable,
                                           workbench.settings, ui))
        return;
    ThesaurusValidateWindow window(parent, workbench, ui, showEntry);
    window.exec();
}

ThesaurusValidateWindow::ThesaurusValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui,
                                                 const std::function<void(qint64)> &showEntry)
    : ValidateWindow(ui, parent)
    , m_session(workbench.thesaurus, workbench.dictionary, workbench.affixTable, workbench.settings, ui, *this)
{
    setWindowTitle(thesaurusValidateTexts::windowTitle);
    setManualAnchor(workbench.programFolder(), QStringLiteral("#6.2.thesaurus_validate"));
    const qint64 count = workbench.thesaurus.entries.size();
    attachReport(
        m_session.report(), [this] { m_session.process(); },
        [showEntry, count](QStringView line) {
            if (const std::optional<qint64> entry = ReferencedEntry(line); entry && *entry < count && showEntry)
                showEntry(*entry);
        });
}

} // namespace lexaloom
