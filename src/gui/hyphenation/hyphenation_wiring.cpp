#include "gui/hyphenation/hyphenation_wiring.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>

#include "core/app/tab_labels.h"
#include "core/app/workbench.h"
#include "core/hyphenation/hyphenate.h"
#include "core/hyphenation/hyphenation_spaces.h"
#include "gui/hyphenation/hyp_validate_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/paged_list_view.h"
#include "gui/shell/palette.h"

namespace lexaloom {

void ShowHyphenationResults(MainWindow &window, const Workbench &workbench)
{
    QTreeWidget *list = window.hyphenationResults();
    list->clear();
    QList<QTreeWidgetItem *> items;
    const QList<HyphenationRow> &rows = workbench.hyphenation.results;
    items.reserve(rows.size());
    for (const HyphenationRow &row : rows) {
        auto *item = new QTreeWidgetItem({row.word, row.code, row.rule});
        const QColor colour = palette::fromRgb(quint32(row.colour));
        item->setForeground(0, colour);
        item->setForeground(1, colour);
        if (row.noMatches)
            item->setForeground(2, palette::red);
        items.append(item);
    }
    list->addTopLevelItems(items);
    window.hyphenationCountLabel()->setText(HyphenationCountText(rows.size()));
}

void WireHyphenation(MainWindow &window, Workbench &workbench, Ui &ui)
{
    constexpr DocumentKind kind = DocumentKind::Hyphenation;
    CommandDispatcher &d = window.dispatcher();
    const auto showText = [&window] {
        window.showDocumentTexts();
        window.refreshFileInfo(kind);
    };

    DocumentViewHooks hooks;
    hooks.loaded = [showText](const DocumentLoadResult &result) {
        if (result.done())
            showText();
    };
    hooks.saved = [showText](const FileResult &result) {
        if (result.done())
            showText();
    };
    d.setDocumentHooks(kind, std::move(hooks));

    d.setTabOperation(kind, TabAction::PaneClear, [&window, &workbench, &ui, showText] {
        if (!ClearHyphenation(workbench.hyphenation, ui))
            return;
        showText();
        ShowHyphenationResults(window, workbench);
    });
    d.setTabOperation(kind, TabAction::PaneBottom, [&window] {
        QPlainTextEdit *pane = window.hyphenationPane();
        pane->moveCursor(QTextCursor::End);
        pane->ensureCursorVisible();
    });
    d.setTabOperation(kind, TabAction::PaneTop, [&window] {
        QPlainTextEdit *pane = window.hyphenationPane();
        pane->moveCursor(QTextCursor::Start);
        pane->moveCursor(QTextCursor::NextCharacter);
        pane->ensureCursorVisible();
    });

    const auto context = [&workbench, &ui] {
        return HyphenationContext{workbench.affixTable, workbench.dictionary.affText, workbench.settings, ui};
    };
    d.setTabOperation(kind, TabAction::Hyphenate, [&window, &workbench, context] {
        if (Hyphenate(workbench.hyphenation, context(), window.wordField()->text()) != HyphenationOutcome::Refused)
            ShowHyphenationResults(window, workbench);
    });
    // HYP Validate: a double click on a report line shows the pattern line or the
    // dictionary entry behind the window.
    HypValidateTargets targets;
    targets.showLine = [&window](qint64 lineNumber) {
        QPlainTextEdit *pane = window.hyphenationPane();
        const QTextBlock block = pane->document()->findBlockByNumber(int(lineNumber - 1));
        if (!block.isValid())
            return;
        pane->setTextCursor(QTextCursor(block));
        pane->ensureCursorVisible();
    };
    targets.showEntry = [&window, &workbench](qint64 entry) {
        workbench.hyphenation.selectedIndex = entry;
        window.pagedList(kind)->setScrollPosition(entry);
        window.refreshListPage(kind);
    };
    // The repaired text goes into the pane as one edit, so one Undo in the pane takes
    // the whole repair back.
    d.setOperation(CommandId::HyphenationFixSpaces, [&window, &workbench, &ui](int) {
        if (FixHyphenationSpaces(workbench.hyphenation, workbench.settings, ui).value == 0)
            return;
        QPlainTextEdit *pane = window.hyphenationPane();
        QTextCursor cursor(pane->document());
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.insertText(workbench.hyphenation.text);
        cursor.endEditBlock();
        window.refreshFileInfo(kind);
    });
    d.setOperation(CommandId::HypValidate, [&window, &workbench, &ui, targets](int) {
        OpenHypValidateWindow(&window, workbench, ui, targets);
    });
    d.setTabOperation(kind, TabAction::Update, [&window, &workbench, context] {
        if (UpdateHyphenation(workbench.hyphenation, context()) != HyphenationOutcome::Refused)
            ShowHyphenationResults(window, workbench);
    });
}

} // namespace lexaloom
