#include "core/dictionary/dictionary_document.h"
#include "core/hyphenation/hyphenation_document.h"
#include "core/hyphenation/hyphenation_patterns.h"
#include "core/hyphenation/hyphenation_validate.h"
#include "core/shell/settings.h"
#include "fake_validate_host.h"
#include "scripted_ui.h"

#include <QFile>
#include <QTemporaryDir>

#include <random>

#include <gtest/gtest.h>

using namespace lexaloom;
using lexaloom::testing::FakeValidateHost;
using lexaloom::testing::ScriptedUi;

namespace {

struct HypRun {
    HypRun(const QString &patterns, const QStringList &dic)
        : host(ui)
    {
        hyphenation.text = patterns;
        for (const QString &entry : dic)
            dictionary.entries.append(entry);
    }
    ValidateOutcome process(const QStringList &wordList = {})
    {
        HypValidateSession session(hyphenation, dictionary, settings, ui, host);
        session.setWordList(wordList, QStringLiteral("words.txt"));
        const ValidateOutcome outcome = session.process();
        report = session.display().report.mid(HypValidateSession::introductionText().size());
        issues = session.display().issueCount;
        good = session.goodBreaks();
        wrong = session.wrongBreaks();
        missed = session.missedBreaks();
        return outcome;
    }
    QStringList issueLines() const
    {
        QStringList lines;
        for (const QString &line : report.split(QLatin1Char('\n')))
            if (line.contains(QLatin1Char('\'')))
                lines.append(line);
        return lines;
    }

    ScriptedUi ui;
    FakeValidateHost host;
    MainSettings settings;
    HyphenationDocument hyphenation;
    DictionaryDocument dictionary;
    QString report;
    qint64 issues = 0;
    qint64 good = 0;
    qint64 wrong = 0;
    qint64 missed = 0;
};

} // namespace

TEST(HypValidateTest, PatternAndKeywordChecks)
{
    HypRun run(QStringLiteral("UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\nb1c\nb1c\nb2c\nx12y\na.b1\nabc\n\u00F61b\n"
                              "COMPOUNDLEFTHYPHENMIN x\nRIGHTHYPHENMIN 2\n% a comment\n\n"),
               {"abcdxy/S"});
    EXPECT_EQ(run.process(), ValidateOutcome::IssuesFound);
    EXPECT_EQ(run.issueLines(),
              QStringList({"Repeated pattern:'b1c'\u2192Line 5", "Conflicting pattern:'b2c','b1c'\u2192Line 6",
                           "Malformed pattern:'x12y'\u2192Line 7", "Malformed pattern:'a.b1'\u2192Line 8",
                           "Malformed pattern:'abc'\u2192Line 9",
                           "Character not in the dictionary:'\u00F6','\u00F61b'\u2192Line 10",
                           "Keyword without a number from 1 to 9:'COMPOUNDLEFTHYPHENMIN x'\u2192Line 11",
                           "Repeated keyword:'RIGHTHYPHENMIN 2'\u2192Line 12"}));
    EXPECT_EQ(run.issues, 8);
    EXPECT_TRUE(run.report.startsWith(QStringLiteral("Step 1/3 - Checking patterns and keywords...\n")));
    EXPECT_TRUE(run.report.contains(QStringLiteral("Done!\nTotal patterns:7\n\n\n\n"
                                                   "Step 2/3 - Hyphenating dictionary words...\n"
                                                   "Done!\nTotal words:1\n\n\n\n")));
    EXPECT_TRUE(run.report.endsWith(QStringLiteral("Step 3/3 - Comparing with the list of hyphenated words...\n"
                                                   "No list of hyphenated words - skipping this step...\n\n\n\n")));
    EXPECT_EQ(run.host.mark, ValidateMark::Done);
}

// The alphabet is the dictionary's words and its .aff's TRY and WORDCHARS, in any case.
TEST(HypValidateTest, TheAlphabetTakesTryAndWordchars)
{
    HypRun run(QStringLiteral("UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\n\u00F61b\nq1x\n\u00E71a\nz1\u00DF\n"), {"Abc", "QX"});
    run.dictionary.affText = QStringLiteral("SET UTF-8\nTRY \u00F6\nWORDCHARS \u00C7\n");
    run.process();
    EXPECT_EQ(run.issueLines(), QStringList({"Character not in the dictionary:'z\u00DF','z1\u00DF'\u2192Line 7"}));
}

// The engine keeps the minimum lengths in characters; letters are what they mean, so an
// apostrophe next to a break leaves a break too near the end.
TEST(HypValidateTest, BreaksTooNearTheEndsOfDictionaryWords)
{
    const struct {
        const char *patterns;
        QStringList dic;
        QStringList lines;
    } cases[] = {
        {"UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\n'1c\nt1'\n",
         {"o'clock/S", "cat's", "/ o'clock"},
         {"Break leaves fewer letters than LEFTHYPHENMIN:'o'-clock'\u2192Entry 1",
          "Break leaves fewer letters than RIGHTHYPHENMIN:'cat-'s'\u2192Entry 2"}},
        {"UTF-8\nLEFTHYPHENMIN 2\nRIGHTHYPHENMIN 2\nb1c\n", {"abcd", "well-bcd"}, {}},
        {"UTF-8\nb1c\n",
         {"abc"},
         {"Missing keyword (1 is used):'LEFTHYPHENMIN'", "Missing keyword (1 is used):'RIGHTHYPHENMIN'"}},
    };
    for (const auto &c : cases) {
        HypRun run(QString::fromUtf8(c.patterns), c.dic);
        run.process();
        EXPECT_EQ(run.issueLines(), c.lines) << c.patterns;
    }
}

TEST(HypValidateTest, TheListOfHyphenatedWordsCountsMissedAndWrongBreaks)
{
    HypRun run(QStringLiteral("UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\n1b\n"), {});
    EXPECT_TRUE(HypValidateSession::prepare(run.hyphenation, run.dictionary, run.ui));
    EXPECT_EQ(run.ui.messageTexts(),
              QStringList{QStringLiteral("No dictionary words found.\n\nA dictionary is needed to check its "
                                         "alphabet\nand to hyphenate its words.\n\nDictionary checks will be "
                                         "skipped.")});
    EXPECT_EQ(run.process({"a-ba", "ab-a", "", "aa-a", "abab"}), ValidateOutcome::IssuesFound);
    EXPECT_EQ(run.issueLines(), QStringList({"Breaks differ:'a-ba' expected 'ab-a'\u2192List line 2",
                                             "Breaks differ:'aaa' expected 'aa-a'\u2192List line 4",
                                             "Breaks differ:'a-ba-b' expected 'abab'\u2192List line 5"}));
    EXPECT_EQ(run.good, 1);
    EXPECT_EQ(run.wrong, 3);
    EXPECT_EQ(run.missed, 2);
    EXPECT_TRUE(run.report.endsWith(QStringLiteral("Done!\nGood breaks:1\nWrong breaks:3\nMissed breaks:2\n\n\n\n")));
    EXPECT_TRUE(run.report.contains(QStringLiteral(
        "Step 2/3 - Hyphenating dictionary words...\nNo dictionary found - skipping dictionary checks...\n\n\n\n")));
}

TEST(HypValidateTest, PrepareRefusesATextWithoutPatterns)
{
    const struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"", "No hyphenation patterns found."},
        {"UTF-8\n", "No Rules to parse."},
        {"ab1c\n", "Hyphenation rules must start with \"UTF-8\"."},
    };
    for (const auto &c : cases) {
        HypRun run(QString::fromUtf8(c.text), {"a"});
        EXPECT_FALSE(HypValidateSession::prepare(run.hyphenation, run.dictionary, run.ui)) << c.text;
        EXPECT_EQ(run.ui.messageTexts(), QStringList{QString::fromUtf8(c.message)}) << c.text;
        EXPECT_EQ(run.ui.statusText(), QStringLiteral("Aborted."));
    }
}

TEST(HypValidateTest, WordListFromTheOpenDialog)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("words.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBFhy-phen\r\nab-c\r\n");
    file.close();
    HypRun run(QStringLiteral("UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\nb1c\n"), {});
    HypValidateSession session(run.hyphenation, run.dictionary, run.settings, run.ui, run.host);
    run.ui.openPaths.push_back(path);
    ASSERT_TRUE(session.chooseWordList());
    EXPECT_EQ(session.wordListName(), path);
    EXPECT_EQ(session.process(), ValidateOutcome::IssuesFound);
    EXPECT_EQ(session.goodBreaks(), 1);
    EXPECT_EQ(session.missedBreaks(), 1);
    run.ui.openPaths.push_back(QString());
    EXPECT_FALSE(session.chooseWordList());
}

TEST(HypValidateTest, BreaksOfMarkedAndHyphenatedWords)
{
    const struct {
        const char *marked;
        const char *word;
        std::vector<qsizetype> breaks;
    } marks[] = {
        {"hy-phen-a-tion", "hyphenation", {2, 6, 7}},
        {"-ab-", "-ab-", {}},
        {"well--known", "well--known", {}},
        {"abc", "abc", {}},
    };
    for (const auto &m : marks) {
        const MarkedBreaks got = BreaksOfMarkedWord(QString::fromUtf8(m.marked));
        EXPECT_EQ(got.word, QString::fromUtf8(m.word)) << m.marked;
        EXPECT_EQ(got.breaks, m.breaks) << m.marked;
    }
    EXPECT_EQ(BreaksOfHyphenated(u"hyphenation", u"hy-phen-a-tion"), (std::vector<qsizetype>{2, 6, 7}));
    EXPECT_EQ(BreaksOfHyphenated(u"well-known", u"well-kno-wn"), (std::vector<qsizetype>{8}));
    EXPECT_EQ(BreaksOfHyphenated(u"abc", u"abc"), std::vector<qsizetype>{});
}

// Repeats and conflicts are found through a table of the patterns seen; the same lines as
// comparing every pattern with every earlier one, on random small files.
TEST(HypValidateTest, RepeatsAndConflictsEqualThePairwiseComparison)
{
    std::mt19937 random(37);
    for (int round = 0; round < 50; ++round) {
        QStringList patterns;
        const int count = 1 + int(random() % 40);
        for (int k = 0; k < count; ++k) {
            QString pattern;
            const int letters = 1 + int(random() % 3);
            for (int l = 0; l < letters; ++l) {
                if (random() % 2)
                    pattern += QChar(u'1' + char16_t(random() % 3));
                pattern += QChar(u'a' + char16_t(random() % 2));
            }
            if (random() % 2)
                pattern += QChar(u'1' + char16_t(random() % 3));
            patterns.append(pattern);
        }
        QStringList expected;
        for (int j = 0; j < patterns.size(); ++j) {
            const HyphenationPattern pj = CompilePattern(patterns[j]);
            for (int i = 0; i < j; ++i) {
                const HyphenationPattern pi = CompilePattern(patterns[i]);
                if (pi.letters != pj.letters || pi.leadingValue != pj.leadingValue)
                    continue;
                expected.append(pi.gapValues == pj.gapValues
                                    ? QStringLiteral("Repeated pattern:'%1'\u2192Line %2").arg(patterns[j]).arg(j + 4)
                                    : QStringLiteral("Conflicting pattern:'%1','%2'\u2192Line %3")
                                          .arg(patterns[j], patterns[i])
                                          .arg(j + 4));
                break;
            }
        }
        HypRun run(QStringLiteral("UTF-8\nLEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\n") + patterns.join(QLatin1Char('\n')) +
                       QLatin1Char('\n'),
                   {});
        run.process();
        QStringList found;
        for (const QString &line : run.issueLines())
            if (line.startsWith(QStringLiteral("Repeated")) || line.startsWith(QStringLiteral("Conflicting")))
                found.append(line);
        EXPECT_EQ(found, expected) << patterns.join(QLatin1Char(' ')).toStdString();
    }
}
