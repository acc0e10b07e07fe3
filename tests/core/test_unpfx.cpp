#include <QDir>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/dictionary/affix_table.h"
#include "core/dictionary/derive_word.h"
#include "core/dictionary/dictionary_document.h"
#include "core/dictionary/dictionary_editing.h"
#include "core/dictionary/dictionary_files.h"
#include "core/dictionary/flag_strings.h"
#include "core/dictionary_tools/unpfx.h"
#include "core/shell/long_task.h"
#include "core/shell/settings.h"
#include "gtest_qt_printers.h"
#include "scripted_ui.h"
#include "test_files.h"

using namespace lexaloom;
using lexaloom::testing::corpusRoot;
using lexaloom::testing::ScriptedUi;

namespace {

const char *const fixtureAff = "SET UTF-8\n"
                               "NEEDAFFIX X\n"
                               "NOSUGGEST N\n"
                               "PFX A Y 1\n"
                               "PFX A 0 re .\n"
                               "PFX B N 1\n"
                               "PFX B 0 un .\n"
                               "PFX C Y 1\n"
                               "PFX C 0 pre/S .\n"
                               "PFX E Y 1\n"
                               "PFX E a en a\n"
                               "SFX S Y 1\n"
                               "SFX S 0 s .\n"
                               "SFX D Y 2\n"
                               "SFX D 0 d e\n"
                               "SFX D 0 ed [^e]\n";

struct FormSet final : DerivationSink {
    QSet<QString> words;
    bool accept(const DerivedWord &form) override
    {
        words.insert(form.word.toString());
        return true;
    }
};

QSet<QString> formsOf(const DictionaryDocument &doc)
{
    AffixTable table;
    BuildAffixTable(table, doc.affText);
    WordDeriver deriver(table);
    FormSet forms;
    for (qint64 i = 0; i < doc.entries.size(); ++i) {
        const QStringView entry = doc.entries.view(i);
        deriver.DeriveWord(entry.left(entry.indexOf(u'\n') < 0 ? entry.size() : entry.indexOf(u'\n')), forms);
    }
    return forms.words;
}

QStringList entriesOf(const DictionaryDocument &doc)
{
    QStringList out;
    for (qint64 i = 0; i < doc.entries.size(); ++i)
        out.append(doc.entries.at(i));
    return out;
}

DictionaryDocument fixture(const QStringList &entries, const char *aff = fixtureAff)
{
    DictionaryDocument doc;
    doc.affText = QString::fromUtf8(aff);
    for (const QString &entry : entries)
        doc.entries.append(entry);
    return doc;
}

} // namespace

TEST(UnPfxTest, PrefixedFormsBecomeEntriesOfTheirOwn)
{
    struct Case {
        QString entry;
        QStringList after;
    };
    const Case cases[] = {
        {"do/AS", {"do/S", "redo/S"}},             // cross-product: the suffix follows the prefix
        {"like/BD", {"like/BD"}}, // a prefix group without cross product: kept (the engine derives none)
        {"view/C", {"view", "preview/S"}},          // the prefix's continuation flag moves to the new entry
        {"root/AXN", {"root/XN", "reroot/N"}},      // NEEDAFFIX stays with the root only, NOSUGGEST follows
        {"act/AS\npo:verb", {"act/S\npo:verb", "react/S\npo:verb"}}, // tags follow
        {"abba/ES", {"abba/S", "enbba/S"}},         // a strip on the prefix
        {"AC\\/DC/A", {"AC\\/DC", "reAC\\/DC"}},      // a slash of the word stays escaped
        {"walk/S", {"walk/S"}},                     // no prefix flag: unchanged
        {"bare", {"bare"}},
    };
    QStringList entries;
    QStringList expected;
    for (const Case &c : cases) {
        entries.append(c.entry);
        expected.append(c.after);
    }
    DictionaryDocument doc = fixture(entries);
    doc.entries.setMarked(1, true);
    doc.selectedIndex = 2;
    const QSet<QString> before = formsOf(doc);
    AffixTable table;
    ScriptedUi ui;
    const ToolResult<UnPfxResult> result = UnPfxDictionary(doc, table, MainSettings(), ui);
    ASSERT_TRUE(result.done());
    EXPECT_EQ(entriesOf(doc), expected);
    EXPECT_EQ(formsOf(doc), before);
    EXPECT_EQ(result.value.rewritten, 6);
    EXPECT_EQ(result.value.added, 6);
    EXPECT_EQ(result.value.kept, 1);
    EXPECT_TRUE(doc.changed);
    EXPECT_TRUE(doc.entries.isMarked(2)); // like/BD keeps its mark
    EXPECT_EQ(doc.entries.markedCount(), 1);
    EXPECT_EQ(doc.entries.at(doc.selectedIndex), QStringLiteral("view"));
    EXPECT_EQ(ui.messageTexts(), QStringList{unPfxTexts::done.arg("6", "6", "1")});

    // One undo step brings the dictionary back.
    ASSERT_TRUE(UndoDictionary(doc).has_value());
    EXPECT_EQ(entriesOf(doc), entries);
}

TEST(UnPfxTest, RefusalsAndEscapeLeaveTheDictionaryAsItWas)
{
    struct Case {
        const char *name;
        DictionaryDocument doc;
        bool escape;
        ToolOutcome outcome;
        QStringList messages;
    };
    Case cases[] = {
        {"empty", fixture({}), false, ToolOutcome::Empty, {dictionaryTexts::noWords}},
        {"aliases", fixture({"do/1"}, "SET UTF-8\nAF 1\nAF A\nPFX A Y 1\nPFX A 0 re .\n"), false,
         ToolOutcome::Refused, {unPfxTexts::aliasesRefused}},
        {"no prefix flag", fixture({"walk/S", "talk"}), false, ToolOutcome::Done, {unPfxTexts::nothingToDo}},
        {"escape", fixture({"do/AS", "act/A", "view/C"}), true, ToolOutcome::Aborted, {LongTask::abortQuestion()}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList entries = entriesOf(c.doc);
        ScriptedUi ui;
        if (c.escape) {
            ui.answers = {true};
            ui.onProcessEvents = [](ScriptedUi &ui) {
                ui.fakeClock.advance(25);
                if (ui.statusText() == unPfxTexts::status && ui.messages.isEmpty())
                    ui.pressEscape();
            };
        }
        AffixTable table;
        EXPECT_EQ(UnPfxDictionary(c.doc, table, MainSettings(), ui).outcome, c.outcome);
        EXPECT_EQ(ui.messageTexts(), c.messages);
        EXPECT_EQ(entriesOf(c.doc), entries);
        EXPECT_FALSE(c.doc.changed);
        EXPECT_FALSE(c.doc.hasUndoStep());
    }
}

// Every real dictionary with prefixes: no prefix flag remains and the forms stay the same set.
TEST(UnPfxTest, RealDictionariesKeepTheirForms)
{
    const QString folder = corpusRoot() + QStringLiteral("/hunspell");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.dic")}, QDir::Files);
    if (files.isEmpty())
        GTEST_SKIP() << "no corpus";
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        ScriptedUi ui;
        MainSettings settings;
        DictionaryDocument doc;
        ASSERT_TRUE(ReadDictionaryFiles(ui, settings, folder + u'/' + name, doc).done());
        const QSet<QString> before = formsOf(doc);
        AffixTable table;
        const ToolResult<UnPfxResult> result = UnPfxDictionary(doc, table, settings, ui);
        ASSERT_TRUE(result.done());
        EXPECT_GT(result.value.rewritten, 0);
        EXPECT_EQ(result.value.kept, 0);
        EXPECT_EQ(formsOf(doc), before);
        qint64 prefixed = 0;
        for (qint64 i = 0; i < doc.entries.size(); ++i) {
            for (const QChar flag : SplitEntry(doc.entries.view(i)).flags) {
                const AffixGroupRefs groups = table.groupsOf(QStringView(&flag, 1));
                prefixed += groups.prefixY != 0 || groups.prefixN != 0;
            }
        }
        EXPECT_EQ(prefixed, 0);
    }
}
