#include "gui/hyphenation/hyp_validate_window.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "core/app/workbench.h"

namespace lexaloom {

void OpenHypValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui, const HypValidateTargets &targets)
{
    if (!HypValidateSession::prepare(workbench.hyphenation, workbench.dictionary, ui))
        return;
    HypValidateWindow window(parent, workbench, ui, targets);
    window.exec();
}

HypValidateWindow::HypValidateWindow(QWidget *parent, Workbench &workbench, Ui &ui, const HypValidateTargets &targets)
    : ValidateWindow(ui, parent)
    , m_session(workbench.hyphenation, workbench.dictionary, workbench.settings, ui, *this)
{
    setWindowTitle(hypValidateTexts::windowTitle);
    setManualAnchor(workbench.programFolder(), QStringLiteral("#7.1.hyp_validate"));
    QPushButton *list = makeButton(QStringLiteral("Word list..."), QStringLiteral("wordList"));
    m_listLabel = makeLabel(QString(), QStringLiteral("wordListName"));
    addToolWidget(list);
    addToolWidget(m_listLabel);
    connect(list, &QPushButton::clicked, this, [this] {
        if (m_session.chooseWordList())
            m_listLabel->setText(QFileInfo(m_session.wordListName()).fileName());
    });
    const qint64 entries = workbench.dictionary.entries.size();
    attachReport(
        m_session.report(), [this] { m_session.process(); },
        [targets, entries](QStringView line) {
            if (const std::optional<qint64> number = ReferencedLine(line); number && targets.showLine)
                targets.showLine(*number);
            else if (const std::optional<qint64> entry = ReferencedEntry(line);
                     entry && *entry < entries && targets.showEntry)
                targets.showEntry(*entry);
        });
}

} // namespace lexaloom
