#include "gui/thesaurus/thesaurus_preview_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/app/workbench.h"
#include "core/shell/long_task.h"
#include "core/thesaurus/thesaurus_validate.h"
#include "gui/shell/dialog_captions.h"
#include "gui/shell/palette.h"

namespace lexaloom {

void OpenThesaurusPreviewWindow(QWidget *parent, Workbench &workbench, Ui &ui)
{
    if (!ThesaurusPreviewSession::prepare(workbench.thesaurus, workbench.dictionary, workbench.affixTable,
                                          workbench.settings, ui))
        return;
    ThesaurusPreviewWindow window(parent, workbench, ui);
    window.exec();
}

ThesaurusPreviewWindow::ThesaurusPreviewWindow(QWidget *parent, Workbench &workbench, Ui &ui)
    : ToolWindow(ui, parent)
    , m_panelUi(ui, m_progressPanel)
    , m_session(workbench.thesaurus, workbench.dictionary, workbench.affixTable, workbench.settings)
{
    setWindowTitle(thesaurusPreviewTexts::windowTitle);
    setManualAnchor(workbench.programFolder(), QStringLiteral("#6.3.preview_thesaurus"));
    resize(560, 480);

    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("word"));
    m_lookUp = makeButton(QStringLiteral("Look up"), QStringLiteral("lookUp"));
    m_found = makeLabel(QString(), QStringLiteral("found"));
    m_meanings = new QTreeWidget(this);
    m_meanings->setObjectName(QStringLiteral("meanings"));
    m_meanings->setHeaderLabels({QStringLiteral("Meanings and synonyms")});
    m_meanings->header()->setStretchLastSection(true);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(false);
    m_status = makeLabel(QString(), QStringLiteral("status"));
    m_progressPanel.attach(m_progress, m_status);
    QPushButton *close = makeButton(closeCaption(), QStringLiteral("close"));

    auto *wordRow = new QHBoxLayout;
    wordRow->addWidget(makeLabel(QStringLiteral("Word:")));
    wordRow->addWidget(m_word, 1);
    wordRow->addWidget(m_lookUp);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_status);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(wordRow);
    layout->addWidget(m_found);
    layout->addWidget(m_meanings, 1);
    layout->addLayout(bottom);

    connect(m_lookUp, &QPushButton::clicked, this, [this] { lookUp(m_word->text().trimmed()); });
    connect(m_word, &QLineEdit::returnPressed, this, [this] { lookUp(m_word->text().trimmed()); });
    connect(close, &QPushButton::clicked, this, &ThesaurusPreviewWindow::reject);
    // A synonym's notes ("(generic term)") are not part of the word looked up.
    connect(m_meanings, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) {
        if (item->parent() && !isTaskRunning())
            lookUp(SynonymWord(item->text(0)).toString());
    });
}

void ThesaurusPreviewWindow::lookUp(const QString &word)
{
    if (word.isEmpty()) {
        ui().showMessage(LongTask::warningTitle(), thesaurusPreviewTexts::noWord, MessageIcon::Warning);
        return;
    }
    m_word->setText(word);
    m_lookUp->setEnabled(false);
    runTask(m_panelUi, [this, word] { m_session.lookUp(word, m_panelUi); });
    m_lookUp->setEnabled(true);
    draw();
}

void ThesaurusPreviewWindow::draw()
{
    const PreviewResult &result = m_session.result();
    m_found->setText(result.label());
    m_found->setStyleSheet(result.how == PreviewResult::How::NotFound ? palette::textColourStyle(palette::red)
                                                                      : QString());
    m_meanings->clear();
    QList<QTreeWidgetItem *> rows;
    for (const PreviewEntry &entry : result.entries) {
        for (const PreviewMeaning &meaning : entry.meanings) {
            auto *row = new QTreeWidgetItem(QStringList{meaning.definition});
            for (const QString &synonym : meaning.synonyms)
                row->addChild(new QTreeWidgetItem(QStringList{synonym}));
            rows.append(row);
        }
    }
    m_meanings->addTopLevelItems(rows);
    m_meanings->expandAll();
}

} // namespace lexaloom
