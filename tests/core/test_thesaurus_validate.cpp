#include "core/dictionary/affix_table.h"
#include "core/dictionary/dictionary_document.h"
#include "core/shell/format.h"
#include "core/shell/settings.h"
#include "core/thesaurus/thesaurus_document.h"
#include "core/thesaurus/thesaurus_validate.h"
#include "fake_validate_host.h"
#include "scripted_ui.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lexaloom;
using lexaloom::testing::FakeValidateHost;
using lexaloom::testing::ScriptedUi;

namespace {

const QString smallAff = QStringLiteral("SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");

struct ThesaurusRun {
    ThesaurusRun(const QStringList &thesaurusEntries, const QStringList &dic)
        : host(ui)
    {
        for (const QString &entry : thesaurusEntries)
            thesaurus.entries.append(entry);
        for (const QString &entry : dic)
            dictionary.entries.append(entry);
        dictionary.affText = smallAff;
        BuildAffixTable(table, smallAff);
    }
    ValidateOutcome process(qint64 memoryBudget = 0)
    {
        ThesaurusValidateSession session(thesaurus, dictionary, table, settings, ui, host, memoryBudget);
        const ValidateOutcome outcome = session.process();
        report = session.display().report.mid(ThesaurusValidateSession::introductionText().size());
        issues = session.display().issueCount;
        return outcome;
    }
    // The issue lines of the report, in order.
    QStringList issueLines() const
    {
        QStringList lines;
        for (const QString &line : report.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("\u2192Entry ")))
                lines.append(line);
        return lines;
    }

    ScriptedUi ui;
    FakeValidateHost host;
    MainSettings settings;
    ThesaurusDocument thesaurus;
    DictionaryDocument dictionary;
    AffixTable table;
    QString report;
    qint64 issues = 0;
};

} // namespace

TEST(ThesaurusValidateTest, SmallThesaurusGivesTheExactReport)
{
    ThesaurusRun run({"cat|1\n(noun)|feline|kitten (young)", "dog|1\n(noun)|hound|dogs"},
                     {"cat/S", "feline", "kitten", "dog/S"});
    EXPECT_EQ(run.process(), ValidateOutcome::IssuesFound);
    EXPECT_EQ(run.report, QStringLiteral("Step 1/3 - Extracting dictionary wordlist...\n"
                                         "Done!\nTotal wordlist:6\n\n\n\n"
                                         "Step 2/3 - Checking head words, meaning counts and synonyms...\n"
                                         "Done!\nTotal thesaurus entries:2\n\n\n\n"
                                         "Step 3/3 - Comparing the thesaurus words with dictionary...\n"
                                         "Not found:'hound'\u2192Entry 2\n"
                                         "Done!\n\n\n\n"));
    EXPECT_EQ(run.issues, 1);
    EXPECT_EQ(run.host.issues, 1);
    EXPECT_EQ(run.host.mark, ValidateMark::Done);
    EXPECT_FALSE(run.host.busy);
    EXPECT_TRUE(run.ui.messages.isEmpty());
}

// Each check on a thesaurus that has its fault and nothing else (the dictionary holds
// every word), then the words the dictionary does not derive.
TEST(ThesaurusValidateTest, EachCheckReportsItsEntry)
{
    const QStringList words{"a", "b", "c", "d", "x", "y", "Y", "noun", "cat", "big", "tom", "word", "Paris"};
    const struct {
        const char *name;
        QStringList entries;
        QStringList lines;
    } cases[] = {
        {"clean", {"a|1\n(noun)|b|c", "b|2\n(noun)|a\n(verb)|c"}, {}},
        {"count larger than the lines",
         {"a|3\n(noun)|b\n(noun)|c"},
         {"Meaning count does not match the lines:'a|3'\u2192Entry 1"}},
        {"count swallows the next header",
         {"a|2\n(noun)|b\nc|1", "(noun)|d"},
         {"Meaning count does not match the lines:'a|2'\u2192Entry 1",
          "Meaning count does not match the lines:'(noun)|d'\u2192Entry 2"}},
        {"header without a count", {"a\n"}, {"Meaning count does not match the lines:'a'\u2192Entry 1",
                                             "Empty meaning:'a'\u2192Entry 1"}},
        {"empty meanings", {"a|2\n(noun)|b\n(noun)||"}, {"Empty meaning:'a|2'\u2192Entry 1"}},
        {"synonym equal to its head word", {"a|1\n(noun)|b|a (again)"}, {"Synonym equal to its head word:'a'\u2192Entry 1"}},
        {"synonym twice in a meaning",
         {"a|2\n(noun)|b|c|b|c (generic term)\n(noun)|b"},
         {"Synonym twice in one meaning:'b'\u2192Entry 1"}},
        {"duplicate head words",
         {"a|1\n(noun)|b", "b|1\n(noun)|a", "a|1\n(noun)|c"},
         {"Duplicate head word:'a'\u2192Entry 3"}},
        {"case only",
         {"x|1\n(noun)|X|b", "Y|1\n(noun)|y", "Word|1\n(noun)|WORD", "paris|1\n(noun)|Paris"},
         {"Synonym differs from its head word only by case:'y'\u2192Entry 2",
          "Synonym differs from its head word only by case:'WORD'\u2192Entry 3"}},
        {"words not in the dictionary",
         {"big cat|2\n(noun)|tom-cat|Tom|WORD|cAt\n(noun)|dogs (plural)|cat", "a|1\n(noun)|zed.|1984",
          "paris|1\n(noun)|capital", "dogs|1\n(noun)|a"},
         {"Not found:'cAt'\u2192Entry 1", "Not found:'dogs'\u2192Entry 1", "Not found:'zed'\u2192Entry 2",
          "Not found:'capital'\u2192Entry 3", "Not found:'dogs'\u2192Entry 4"}},
    };
    for (const auto &c : cases) {
        ThesaurusRun run(c.entries, words);
        run.process();
        EXPECT_EQ(run.issueLines().join(QLatin1Char('\n')).toStdString(), c.lines.join(QLatin1Char('\n')).toStdString())
            << c.name;
        EXPECT_EQ(run.issues, c.lines.size()) << c.name;
    }
}

// A tag that opens fewer than one meaning in a thousand is outside the file's set.
TEST(ThesaurusValidateTest, RareTagsAreOutsideTheFilesSet)
{
    QStringList entries;
    for (int i = 0; i < 1000; ++i)
        entries.append(QStringLiteral("a|2\n(noun)|b\n(verb)|c"));
    entries.append(QStringLiteral("b|1\n(nuon)|c"));
    ThesaurusRun run(entries, {"a", "b", "c"});
    run.process();
    QStringList lines = run.issueLines().filter(QStringLiteral("Part of speech"));
    EXPECT_EQ(lines, QStringList{QStringLiteral("Part of speech outside the file's set:'(nuon)'\u2192Entry 1001")});
}

TEST(ThesaurusValidateTest, WithoutADictionaryTheDictionaryStepsAreSkipped)
{
    ThesaurusRun run({"a|1\n(noun)|b"}, {});
    AffixTable table;
    EXPECT_TRUE(ThesaurusValidateSession::prepare(run.thesaurus, run.dictionary, table, run.settings, run.ui));
    EXPECT_EQ(run.ui.messageTexts(),
              QStringList{QStringLiteral("No dictionary words found.\n\nA dictionary is needed to check if the\n"
                                         "words of the Thesaurus exist in it.\n\nDictionary checks will be skipped.")});
    EXPECT_EQ(run.process(), ValidateOutcome::NoIssues);
    EXPECT_TRUE(run.report.startsWith(QStringLiteral(
        "Step 1/3 - Extracting dictionary wordlist...\nNo dictionary found - skipping dictionary checks...\n\n\n\n")));
    EXPECT_TRUE(run.report.endsWith(QStringLiteral("Step 3/3 - Comparing the thesaurus words with dictionary...\n"
                                                   "No dictionary found - skipping dictionary checks...\n\n\n\n")));

    ThesaurusRun empty({}, {"a"});
    EXPECT_FALSE(ThesaurusValidateSession::prepare(empty.thesaurus, empty.dictionary, table, empty.settings, empty.ui));
    EXPECT_EQ(empty.ui.messageTexts(), QStringList{QStringLiteral("No synonyms found.")});
    EXPECT_EQ(empty.ui.statusText(), QStringLiteral("Aborted."));
}

TEST(ThesaurusValidateTest, EscapeAbortsTheRunAndClearRestoresTheIntroduction)
{
    ThesaurusRun run({"a|1\n(noun)|b"}, {"a"});
    run.ui.pressEscape();
    run.ui.answers.push_back(true);
    EXPECT_EQ(run.process(), ValidateOutcome::Aborted);
    EXPECT_EQ(run.report, QStringLiteral("Step 1/3 - Extracting dictionary wordlist...\nAborted.\n"));
    EXPECT_EQ(run.host.mark, ValidateMark::Aborted);
    EXPECT_EQ(run.ui.messageTexts(), QStringList{QStringLiteral("Really abort?")});
}

// A file of blank lines makes an issue or two of every entry: past the report's memory
// the issues are counted, not listed, and the step says how many it left out.
TEST(ThesaurusValidateTest, IssuesPastTheReportsMemoryAreCountedNotListed)
{
    ThesaurusRun run(QStringList(1000, QString()), {"a"});
    EXPECT_EQ(run.process(64 * 1024), ValidateOutcome::IssuesFound);
    EXPECT_EQ(run.issues, 1999); // no count in each, and a repeated head word from the second on
    const QStringList listed = run.issueLines();
    EXPECT_GT(listed.size(), 10);
    EXPECT_LT(listed.size(), 1999);
    EXPECT_TRUE(run.report.contains(
        QStringLiteral("\n%1 more issues not listed: not enough memory for the report.\nDone!\n")
            .arg(FormatCount(1999 - listed.size(), QStringLiteral(",")))));
    EXPECT_LT(run.report.size(), 64 * 1024 / 6);
}

// Export writes the report as shown, after a byte-order mark; Cancel writes nothing.
TEST(ValidateReportTest, ExportWritesTheReport)
{
    QTemporaryDir dir;
    ScriptedUi ui;
    FakeValidateHost host(ui);
    MainSettings settings;
    ValidateReport report(QStringLiteral("Intro\n"), settings, ui, host);
    report.start();
    report.append(QStringLiteral("Step 1/1 - Checking..."));
    report.issue(QStringLiteral("Empty meaning:'a'\u2192Entry 1"));
    report.endStep();
    EXPECT_EQ(report.finish(), ValidateOutcome::IssuesFound);
    EXPECT_EQ(report.issuesText(), QStringLiteral("Issues:1"));
    ui.savePaths = {QString(), dir.filePath(QStringLiteral("report"))};
    EXPECT_FALSE(report.exportReport());
    EXPECT_TRUE(report.exportReport());
    QFile file(dir.filePath(QStringLiteral("report.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBFIntro\nStep 1/1 - Checking...\nEmpty meaning:'a'\xE2\x86\x92"
                                         "Entry 1\n\n"));
    report.clear();
    EXPECT_EQ(report.display().report, QStringLiteral("Intro\n"));
}

// The entry a report line names, for the double click; other lines name none.
TEST(ValidateReportTest, ReferencedEntryAndLine)
{
    EXPECT_EQ(ReferencedEntry(u"Not found:'x'\u2192Entry 12"), 11);
    EXPECT_EQ(ReferencedEntry(u"Duplicate head word:'a\u2192Entry 3'\u2192Entry 4"), 3);
    EXPECT_EQ(ReferencedEntry(u"Done!"), std::nullopt);
    EXPECT_EQ(ReferencedEntry(u"x\u2192Entry 0"), std::nullopt);
    EXPECT_EQ(ReferencedEntry(u"x\u2192Entry +2"), std::nullopt);
    EXPECT_EQ(ReferencedEntry(u"x\u2192Line 2"), std::nullopt);
    EXPECT_EQ(ReferencedLine(u"Repeated pattern:'ab1c'\u2192Line 7"), 7);
}
