#include "gui/autocorrect/autotext_validate_window.h"

#include "core/app/workbench.h"

namespace lexaloom {

void OpenAutoTextValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui,
                                const std::function<void(qint64)> &showEntry)
{
    if (!AutoTextValidateSession::prepare(workbench.autotext, ui))
        return;
    AutoTextValidateWindow window(parent, workbench, ui, showEntry);
    window.exec();
}

AutoTextValidateWindow::AutoTextValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui,
                                               const std::function<void(qint64)> &showEntry)
    : ValidateWindow(ui, parent)
    , m_session(workbench.autotext, workbench.settings, ui, *this)
{
    setWindowTitle(autoTextToolTexts::validateTitle);
    setManualAnchor(workbench.programFolder(), QStringLiteral("#9.1.autotext_tools"));
    const qint64 count = workbench.autotext.entries.size();
    attachReport(
        m_session.report(), [this] { m_session.process(); },
        [showEntry, count](QStringView line) {
            if (const std::optional<qint64> entry = ReferencedEntry(line); entry && *entry < count && showEntry)
                showEntry(*entry);
        });
}

} // namespace lexaloom
