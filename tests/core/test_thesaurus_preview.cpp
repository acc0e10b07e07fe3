#include "core/dictionary/affix_table.h"
#include "core/dictionary/dictionary_document.h"
#include "core/shell/settings.h"
#include "core/thesaurus/thesaurus_document.h"
#include "core/thesaurus/thesaurus_preview.h"
#include "gtest_qt_printers.h"
#include "scripted_ui.h"

#include <gtest/gtest.h>

using namespace lexaloom;
using lexaloom::testing::ScriptedUi;

namespace {

struct Preview {
    Preview(const QStringList &thesaurusEntries, const QStringList &dic)
    {
        for (const QString &entry : thesaurusEntries)
            thesaurus.entries.append(entry);
        for (const QString &entry : dic)
            dictionary.entries.append(entry);
        dictionary.affText = QStringLiteral("SET UTF-8\nSFX S Y 1\nSFX S 0 s .\nSFX D Y 1\nSFX D 0 ed .\n");
        prepared = ThesaurusPreviewSession::prepare(thesaurus, dictionary, table, settings, ui);
    }
    ScriptedUi ui;
    MainSettings settings;
    ThesaurusDocument thesaurus;
    DictionaryDocument dictionary;
    AffixTable table;
    bool prepared = false;
};

QStringList headWords(const PreviewResult &result)
{
    QStringList heads;
    for (const PreviewEntry &entry : result.entries)
        heads.append(entry.headWord);
    return heads;
}

} // namespace

// The meanings as the library reads them, its quirks included: a field that starts at a
// "|" is the rest of the line, and the count is the header's leading number.
TEST(ThesaurusPreviewTest, LibraryMeanings)
{
    const struct {
        const char *entry;
        QList<PreviewMeaning> meanings;
    } cases[] = {
        {"cat|2\n(noun)|feline|puss\n(verb)|vomit",
         {{"(noun) feline", {"feline", "puss"}}, {"(verb) vomit", {"vomit"}}}},
        {"a|1\nno tag", {{" no tag", {"no tag"}}}},
        {"a|1\n(noun)|b||c", {{"(noun) b", {"b", "|c", "|c"}}}},
        {"a|2x\n(noun)|b", {{"(noun) b", {"b"}}, {" ", {""}}}},
        {"a| 1\n(noun)|b\n(noun)|c", {{"(noun) b", {"b"}}}},
        {"a|x\n(noun)|b", {}},
        {"a\n(noun)|b", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LibraryMeanings(QString::fromUtf8(c.entry)), c.meanings) << c.entry;

    // A definition of 199 bytes or more is the first synonym alone.
    const QString longSynonym(195, QLatin1Char('s'));
    const QList<PreviewMeaning> meanings = LibraryMeanings(QStringLiteral("a|1\n(noun)|") + longSynonym);
    EXPECT_EQ(meanings.front().definition, longSynonym);
}

TEST(ThesaurusPreviewTest, HeadWordThenLowerCaseThenStems)
{
    Preview p({"walk|1\n(verb)|stroll", "Paris|1\n(noun)|capital", "cat|1\n(noun)|feline", "cat|1\n(noun)|second"},
              {"walk/SD", "cat/S", "Paris", "/ walks"});
    ASSERT_TRUE(p.prepared);
    ThesaurusPreviewSession session(p.thesaurus, p.dictionary, p.table, p.settings);
    const struct {
        const char *word;
        PreviewResult::How how;
        QStringList heads;
        const char *label;
    } cases[] = {
        {"walk", PreviewResult::How::Exact, {"walk"}, "Found:'walk'"},
        {"Walk", PreviewResult::How::LowerCase, {"walk"}, "Found in lower case:'walk'"},
        {"Paris", PreviewResult::How::Exact, {"Paris"}, "Found:'Paris'"},
        {"walked", PreviewResult::How::Stems, {"walk"}, "Found through its stems:'walk'"},
        {"cats", PreviewResult::How::Stems, {"cat"}, "Found through its stems:'cat'"},
        {"Walked", PreviewResult::How::Stems, {"walk"}, "Found through its stems:'walk'"},
        {"paris", PreviewResult::How::NotFound, {}, "Not found:'paris'"},
        {"dogs", PreviewResult::How::NotFound, {}, "Not found:'dogs'"},
    };
    for (const auto &c : cases) {
        const PreviewResult &result = session.lookUp(QString::fromUtf8(c.word), p.ui);
        EXPECT_EQ(result.how, c.how) << c.word;
        EXPECT_EQ(headWords(result), c.heads) << c.word;
        EXPECT_EQ(result.label(), QString::fromUtf8(c.label)) << c.word;
    }
    // Of two entries with one head word, the first.
    EXPECT_EQ(session.lookUp(QStringLiteral("cat"), p.ui).entries.front().meanings.front().definition,
              QStringLiteral("(noun) feline"));
    EXPECT_TRUE(p.ui.messages.isEmpty());
}

TEST(ThesaurusPreviewTest, EscapeStopsTheStemsSearch)
{
    Preview p({"walk|1\n(verb)|stroll"}, {"walk/SD"});
    ThesaurusPreviewSession session(p.thesaurus, p.dictionary, p.table, p.settings);
    p.ui.pressEscape();
    p.ui.answers.push_back(true);
    const PreviewResult &result = session.lookUp(QStringLiteral("walked"), p.ui);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.how, PreviewResult::How::NotFound);
    EXPECT_EQ(p.ui.statusText(), QStringLiteral("Aborted."));

    Preview empty({}, {});
    EXPECT_FALSE(empty.prepared);
    EXPECT_EQ(empty.ui.messageTexts(), QStringList{QStringLiteral("No synonyms found.")});
}
