#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>
#include <QtTest>

#include "core/app/workbench.h"
#include "core/dictionary/dictionary_files.h"
#include "core/autocorrect/autotext_files.h"
#include "core/hyphenation/hyphenation_files.h"
#include "core/thesaurus/thesaurus_files.h"
#include "gui/app/command_wiring.h"
#include "gui/shell/main_window.h"
#include "gui/autocorrect/autotext_validate_window.h"
#include "gui/hyphenation/hyp_validate_window.h"
#include "gui/thesaurus/thesaurus_preview_window.h"
#include "gui/thesaurus/thesaurus_validate_window.h"
#include "gui_test_registry.h"
#include "modal_helpers.h"
#include "scripted_ui.h"
#include "test_files.h"

using namespace lexaloom;
using lexaloom::testing::corpusRoot;
using lexaloom::testing::ScriptedUi;
using lexaloom::testing::whenModalOpens;

namespace {

void saveScreenshot(QWidget *widget, const QString &name)
{
    if (const QString folder = qEnvironmentVariable("LEXALOOM_SCREENSHOT_DIR"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        QCoreApplication::processEvents();
        QVERIFY(widget->grab().save(folder + QLatin1Char('/') + name));
    }
}

struct Fixture {
    Workbench wb{QStringLiteral("/opt/lexaloom")};
    ScriptedUi ui;
    MainWindow window{wb, ui};

    explicit Fixture(DocumentKind tab)
    {
        WireCommands(window, wb, ui);
        window.show();
        window.tabs()->setCurrentIndex(int(tab));
        window.dispatcher().afterEvent();
    }
};

QPlainTextEdit *reportOf(QWidget *w)
{
    return w->findChild<QPlainTextEdit *>(QStringLiteral("report"));
}

// Double clicks the first report line that contains `text`.
void doubleClickLine(QWidget *w, const QString &text)
{
    QPlainTextEdit *report = reportOf(w);
    QTextCursor cursor = report->document()->find(text);
    QVERIFY2(!cursor.isNull(), qPrintable(text));
    report->setTextCursor(cursor);
    report->ensureCursorVisible();
    const QRect line = report->cursorRect(cursor);
    QTest::mouseDClick(report->viewport(), Qt::LeftButton, {}, line.center());
}

void process(QWidget *w)
{
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("process")), Qt::LeftButton);
}

} // namespace

class TestValidateWindows final : public QObject {
    Q_OBJECT

private slots:
    void thesaurusValidateFromTheMenu();
    void hypValidateFromTheMenu();
    void previewThesaurusFromTheMenu();
    void autoTextValidateFromTheMenu();
    void fixInvalidSpacesFromTheMenus();
    void escapeDuringProcessAborts();
    void screenshots();
};

// The menu item opens the window; Process writes the report; a double click on an
// issue focuses its entry in the list behind.
void TestValidateWindows::thesaurusValidateFromTheMenu()
{
    Fixture f(DocumentKind::Thesaurus);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    for (const char *entry : {"cat|1\n(noun)|feline", "dog|1\n(noun)|hound|hound"})
        f.wb.thesaurus.entries.append(QString::fromUtf8(entry));
    f.window.refreshListPage(DocumentKind::Thesaurus);
    bool opened = false;
    whenModalOpens<ThesaurusValidateWindow>([&f, &opened](ThesaurusValidateWindow *w) {
        opened = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("Thesaurus Validate"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("issues"))->text(), QStringLiteral("Issues:0"));
        process(w);
        QVERIFY(reportOf(w)->toPlainText().contains(
            QStringLiteral("Synonym twice in one meaning:'hound'\u2192Entry 2\nDone!")));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("issues"))->text(), QStringLiteral("Issues:1"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("mark"))->text(), QStringLiteral("\u2713"));
        doubleClickLine(w, QStringLiteral("Synonym twice"));
        QCOMPARE(f.wb.thesaurus.selectedIndex, 1);
        // A line without an entry number goes nowhere.
        doubleClickLine(w, QStringLiteral("Done!"));
        QCOMPARE(f.wb.thesaurus.selectedIndex, 1);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f.window.menuAction(CommandId::ThesaurusValidate)->trigger();
    QVERIFY(opened);
    // Without a dictionary the window still opens, after its warning.
    QCOMPARE(f.ui.messageTexts(),
             QStringList{QStringLiteral("No dictionary words found.\n\nA dictionary is needed to check if the\n"
                                        "words of the Thesaurus exist in it.\n\nDictionary checks will be skipped.")});
}

// The word list is read through the open dialog; a double click on a pattern's line
// puts the pane's caret on it, one on a word's entry focuses it in the tab's list.
void TestValidateWindows::hypValidateFromTheMenu()
{
    Fixture f(DocumentKind::Hyphenation);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.wb.hyphenation.text = QStringLiteral("UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\n'1c\n'1c\n");
    f.window.showDocumentTexts();
    for (const char *entry : {"cat", "o'clock/S"})
        f.wb.dictionary.entries.append(QString::fromUtf8(entry));
    f.window.refreshListPage(DocumentKind::Hyphenation);
    QTemporaryDir dir;
    const QString listPath = dir.filePath(QStringLiteral("hyphenated.txt"));
    QFile list(listPath);
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("o-clock\n");
    list.close();
    f.ui.openPaths.push_back(listPath);
    bool opened = false;
    whenModalOpens<HypValidateWindow>([&f, &opened](HypValidateWindow *w) {
        opened = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("HYP Validate"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("wordList")), Qt::LeftButton);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("wordListName"))->text(), QStringLiteral("hyphenated.txt"));
        process(w);
        const QString report = reportOf(w)->toPlainText();
        QVERIFY(report.contains(QStringLiteral("Repeated pattern:''1c'\u2192Line 5\n")));
        QVERIFY(report.contains(
            QStringLiteral("Break leaves fewer letters than LEFTHYPHENMIN:'o'-clock'\u2192Entry 2\n")));
        QVERIFY(report.contains(QStringLiteral("Good breaks:0\nWrong breaks:0\nMissed breaks:1\n")));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("issues"))->text(), QStringLiteral("Issues:3"));
        doubleClickLine(w, QStringLiteral("Repeated pattern"));
        QCOMPARE(f.window.hyphenationPane()->textCursor().blockNumber(), 4);
        doubleClickLine(w, QStringLiteral("LEFTHYPHENMIN:"));
        QCOMPARE(f.wb.hyphenation.selectedIndex, 1);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f.window.menuAction(CommandId::HypValidate)->trigger();
    QVERIFY(opened);
    QVERIFY(f.ui.messages.isEmpty());
}

// Look up a word through its stem; a double click on a synonym looks that one up.
void TestValidateWindows::previewThesaurusFromTheMenu()
{
    Fixture f(DocumentKind::Thesaurus);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    for (const char *entry : {"walk|1\n(verb)|stroll|amble (related term)", "amble|1\n(verb)|saunter"})
        f.wb.thesaurus.entries.append(QString::fromUtf8(entry));
    f.wb.dictionary.affText = QStringLiteral("SET UTF-8\nSFX D Y 1\nSFX D 0 ed .\n");
    f.wb.dictionary.entries.append(QStringLiteral("walk/D"));
    bool opened = false;
    whenModalOpens<ThesaurusPreviewWindow>([&opened](ThesaurusPreviewWindow *w) {
        opened = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("Preview Thesaurus"));
        w->findChild<QLineEdit *>(QStringLiteral("word"))->setText(QStringLiteral("walked"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("lookUp")), Qt::LeftButton);
        auto *found = w->findChild<QLabel *>(QStringLiteral("found"));
        QCOMPARE(found->text(), QStringLiteral("Found through its stems:'walk'"));
        QTreeWidget *meanings = w->findChild<QTreeWidget *>(QStringLiteral("meanings"));
        QCOMPARE(meanings->topLevelItemCount(), 1);
        QTreeWidgetItem *meaning = meanings->topLevelItem(0);
        QCOMPARE(meaning->text(0), QStringLiteral("(verb) stroll"));
        QCOMPARE(meaning->childCount(), 2);
        QTreeWidgetItem *amble = meaning->child(1);
        QCOMPARE(amble->text(0), QStringLiteral("amble (related term)"));
        meanings->scrollToItem(amble);
        const QRect row = meanings->visualItemRect(amble);
        QTest::mouseClick(meanings->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(meanings->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(found->text(), QStringLiteral("Found:'amble'"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("word"))->text(), QStringLiteral("amble"));
        QCOMPARE(meanings->topLevelItem(0)->text(0), QStringLiteral("(verb) saunter"));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f.window.menuAction(CommandId::PreviewThesaurus)->trigger();
    QVERIFY(opened);
    QVERIFY(f.ui.messages.isEmpty());
}

namespace {

// A catalogue with two entries sharing a shortcut, the second without its content file.
QString writeCatalogue(const QTemporaryDir &dir)
{
    QDir().mkpath(dir.filePath(QStringLiteral("one")));
    QFile content(dir.filePath(QStringLiteral("one/content.xml")));
    if (content.open(QIODevice::WriteOnly))
        content.write("<office:document xmlns:office=\"o\" xmlns:text=\"t\"><text:p>Hi</text:p></office:document>");
    content.close();
    const QString path = dir.filePath(QStringLiteral("BlockList.xml"));
    QFile catalogue(path);
    if (catalogue.open(QIODevice::WriteOnly))
        catalogue.write("<block-list:block-list xmlns:block-list=\"http://openoffice.org/2001/block-list\">\n"
                        "<block-list:block block-list:abbreviated-name=\"hi\" block-list:package-name=\"one\" "
                        "block-list:name=\"Hello  there\"/>\n"
                        "<block-list:block block-list:abbreviated-name=\"hi\" block-list:package-name=\"two\" "
                        "block-list:name=\"Two\"/>\n</block-list:block-list>\n");
    return path;
}

} // namespace

void TestValidateWindows::autoTextValidateFromTheMenu()
{
    Fixture f(DocumentKind::AutoText);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTemporaryDir dir;
    f.ui.openPaths.push_back(writeCatalogue(dir));
    f.window.menuAction(CommandId::Open)->trigger();
    QCOMPARE(f.wb.autotext.entries.size(), 2);
    bool opened = false;
    whenModalOpens<AutoTextValidateWindow>([&f, &opened](AutoTextValidateWindow *w) {
        opened = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("AutoText Validate"));
        process(w);
        const QString report = reportOf(w)->toPlainText();
        QVERIFY(report.contains(QStringLiteral("Invalid spaces:'Hello  there'\u2192Entry 1\n"
                                               "Duplicate shortcut:'hi'\u2192Entry 2\n")));
        QVERIFY(report.contains(QStringLiteral("Content file missing:'two/content.xml'\u2192Entry 2\n")));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("issues"))->text(), QStringLiteral("Issues:3"));
        doubleClickLine(w, QStringLiteral("Content file missing"));
        QCOMPARE(f.window.plainList(DocumentKind::AutoText)->currentItem()->text(3), QStringLiteral("Two"));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f.window.menuAction(CommandId::AutoTextValidate)->trigger();
    QVERIFY(opened);
}

// Hyphenation: the repair is one step of the pane's undo. AutoText: a fixed copy.
void TestValidateWindows::fixInvalidSpacesFromTheMenus()
{
    Fixture f(DocumentKind::Hyphenation);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const QString before = QStringLiteral("UTF-8\n ab1c\nb1d  \n");
    f.wb.hyphenation.text = before;
    f.window.showDocumentTexts();
    f.window.menuAction(CommandId::HyphenationFixSpaces)->trigger();
    QPlainTextEdit *pane = f.window.hyphenationPane();
    QCOMPARE(pane->toPlainText(), QStringLiteral("UTF-8\nab1c\nb1d\n"));
    QCOMPARE(f.wb.hyphenation.text, QStringLiteral("UTF-8\nab1c\nb1d\n"));
    QVERIFY(f.wb.hyphenation.changed);
    QCOMPARE(f.ui.statusText(), QStringLiteral("Fixed lines:2"));
    pane->undo();
    QCOMPARE(pane->toPlainText(), before);
    QCOMPARE(f.wb.hyphenation.text, before);

    f.window.tabs()->setCurrentIndex(int(DocumentKind::AutoText));
    f.window.dispatcher().afterEvent();
    QTemporaryDir dir;
    f.ui.openPaths.push_back(writeCatalogue(dir));
    f.window.menuAction(CommandId::Open)->trigger();
    const QString copy = dir.filePath(QStringLiteral("fixed.xml"));
    f.ui.savePaths.push_back(copy);
    f.window.menuAction(CommandId::AutoTextFixSpaces)->trigger();
    QCOMPARE(f.ui.statusText(), QStringLiteral("Fixed entries:1"));
    QFile fixed(copy);
    QVERIFY(fixed.open(QIODevice::ReadOnly));
    QVERIFY(fixed.readAll().contains("block-list:name=\"Hello there\""));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestValidateWindows::escapeDuringProcessAborts()
{
    Workbench wb;
    wb.thesaurus.entries.append(QStringLiteral("cat|1\n(noun)|feline"));
    wb.dictionary.entries.append(QStringLiteral("cat"));
    wb.dictionary.affText = QStringLiteral("SET UTF-8\n");
    ScriptedUi ui;
    ThesaurusValidateWindow window(nullptr, wb, ui, {});
    window.show();
    ui.onProcessEvents = [](ScriptedUi &) { QCoreApplication::processEvents(); };
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    ui.answers.push_back(true);
    process(&window);
    QCOMPARE(ui.messageTexts(), QStringList({QStringLiteral("Really abort?")}));
    QVERIFY(window.isVisible());
    QVERIFY(reportOf(&window)->toPlainText().endsWith(
        QStringLiteral("Step 1/3 - Extracting dictionary wordlist...\nAborted.\n")));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("mark"))->text(), QStringLiteral("\u2717"));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("reportClear")), Qt::LeftButton);
    QCOMPARE(reportOf(&window)->toPlainText(), ThesaurusValidateSession::introductionText());
}

// LEXALOOM_SCREENSHOT_DIR=docs/images: each window after a run on the real corpus.
void TestValidateWindows::screenshots()
{
    const QString folder = qEnvironmentVariable("LEXALOOM_SCREENSHOT_DIR");
    const QString dat = corpusRoot() + QStringLiteral("/thesaurus/th_en_US_v2.dat");
    const QString dic = corpusRoot() + QStringLiteral("/hunspell/en_US.dic");
    if (folder.isEmpty() || !QFile::exists(dat) || !QFile::exists(dic))
        QSKIP("no LEXALOOM_SCREENSHOT_DIR or no corpus");
    Workbench wb;
    ScriptedUi ui;
    QVERIFY(LoadThesaurus(wb.thesaurus, wb.settings, ui, dat).done());
    QVERIFY(ReadDictionaryFiles(ui, wb.settings, dic, wb.dictionary).done());
    QVERIFY(ThesaurusValidateSession::prepare(wb.thesaurus, wb.dictionary, wb.affixTable, wb.settings, ui));
    ThesaurusValidateWindow thesaurus(nullptr, wb, ui, {});
    thesaurus.show();
    process(&thesaurus);
    reportOf(&thesaurus)->moveCursor(QTextCursor::Start);
    reportOf(&thesaurus)->find(QStringLiteral("Step 2/3"));
    saveScreenshot(&thesaurus, QStringLiteral("thesaurus_validate.png"));

    ThesaurusPreviewWindow preview(nullptr, wb, ui);
    preview.show();
    preview.lookUp(QStringLiteral("walked"));
    saveScreenshot(&preview, QStringLiteral("preview_thesaurus.png"));

    QVERIFY(LoadHyphenation(wb.hyphenation, wb.settings, ui,
                            corpusRoot() + QStringLiteral("/hyphenation/hyph_en_US.dic"))
                .done());
    QVERIFY(HypValidateSession::prepare(wb.hyphenation, wb.dictionary, ui));
    HypValidateWindow hyphenation(nullptr, wb, ui, {});
    hyphenation.show();
    process(&hyphenation);
    reportOf(&hyphenation)->moveCursor(QTextCursor::Start);
    reportOf(&hyphenation)->find(QStringLiteral("Step 2/3"));
    saveScreenshot(&hyphenation, QStringLiteral("hyp_validate.png"));

    QTemporaryDir dir;
    QVERIFY(LoadAutoTextList(wb.autotext, wb.settings, ui, writeCatalogue(dir)).done());
    AutoTextValidateWindow autoText(nullptr, wb, ui, {});
    autoText.show();
    process(&autoText);
    saveScreenshot(&autoText, QStringLiteral("autotext_validate.png"));
}

LEXALOOM_GUI_TEST(TestValidateWindows)
#include "test_validate_windows.moc"
