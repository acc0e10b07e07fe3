#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/languagetool/pos_crunch.h"
#include "core/languagetool/pos_settings.h"
#include "core/shell/long_task.h"
#include "core/shell/settings.h"
#include "gtest_qt_printers.h"
#include "scripted_ui.h"

using namespace lexaloom;
using lexaloom::testing::ScriptedUi;

namespace {

QStringList englishRules()
{
    return PosSettings::builtIn().rules.at(2);
}

QSet<QString> lineSet(const QString &text)
{
    QSet<QString> lines;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        lines.insert(line);
    return lines;
}

} // namespace

TEST(PosCrunchTest, OneLinePerLemmaWithTheTablesNames)
{
    const QString pos = QStringLiteral("large\tlarge\tJJ\n"
                                       "larger\tlarge\tJJR\r\n"
                                       "houses\thouse\tNNS\n"
                                       "\n"
                                       "largest\tlarge\tJJS\n"
                                       "house\thouse\tNN\n"
                                       "larger\tlarge\tJJR\n"
                                       "Felidae\tFelidae\tNNP\n"
                                       "a,b=c\t#x\\y\tNN:U\n");
    ScriptedUi ui;
    const PosNames names(englishRules());
    const ToolResult<PosCrunchResult> crunched = CrunchPos(pos, names, MainSettings(), ui);
    ASSERT_TRUE(crunched.done());
    EXPECT_EQ(crunched.value.text, QStringLiteral("large\tAdjective=large\tAdjective: comparative=larger\t"
                                                  "Adjective: superlative=largest\n"
                                                  "house\t#NNS=houses\t#NN=house\n"
                                                  "Felidae\tTaxonomic clade=Felidae\n"
                                                  "#x\\\\y\tNoun: uncountable=a\\,b\\=c\n"));
    EXPECT_EQ(crunched.value.lines, 8);
    EXPECT_EQ(crunched.value.lemmas, 4);

    const ToolResult<PosCrunchResult> back = UncrunchPos(crunched.value.text, names, MainSettings(), ui);
    ASSERT_TRUE(back.done());
    EXPECT_EQ(lineSet(back.value.text), lineSet(QString(pos).remove(u'\r')));
    EXPECT_EQ(back.value.lines, 7); // the repeated line once
    EXPECT_TRUE(ui.messages.isEmpty());
}

// Uncrunching the crunched text gives the lines back as a set, whatever the words,
// lemmas and tags hold, also with a table whose names collide with tags.
TEST(PosCrunchTest, UncrunchOfCrunchIsTheSameSetOfLines)
{
    const QStringList clashing = {QStringLiteral("NN\nNNS\nsource equal to another tag"),
                                  QStringLiteral("Plural\nNNS\nsecond rule of a target"),
                                  QStringLiteral("#odd\nVB\na source starting with #"),
                                  QStringLiteral("Verb\nVBZ\n"), QStringLiteral("Verb\nVBD\nthe same source twice")};
    const QString alphabet = QStringLiteral("ab,=#\\ \u00e9\U0001F600N");
    QRandomGenerator random(17);
    const auto piece = [&](int maxLength) {
        QString s;
        const int length = int(random.bounded(maxLength + 1));
        for (int i = 0; i < length; ++i)
            s += alphabet.mid(int(random.bounded(alphabet.size())), 1);
        return s;
    };
    const QStringList tags = {"NN", "NNS", "VB", "VBZ", "VBD", "JJ", "#NN", "Verb", "Plural", "", "a=b"};
    for (const QStringList &rules : {englishRules(), clashing, QStringList()}) {
        const PosNames names(rules);
        for (int round = 0; round < 50; ++round) {
            QString pos;
            const int lines = 1 + int(random.bounded(40));
            for (int l = 0; l < lines; ++l) {
                QString word = piece(6);
                QString lemma = piece(3);
                if (lemma.isEmpty() && word.isEmpty())
                    word = QStringLiteral("w");
                pos += word + u'\t' + lemma + u'\t' + tags.at(int(random.bounded(tags.size()))) + u'\n';
            }
            ScriptedUi ui;
            const ToolResult<PosCrunchResult> crunched = CrunchPos(pos, names, MainSettings(), ui);
            ASSERT_TRUE(crunched.done()) << pos.toStdString();
            const ToolResult<PosCrunchResult> back = UncrunchPos(crunched.value.text, names, MainSettings(), ui);
            ASSERT_TRUE(back.done()) << crunched.value.text.toStdString();
            EXPECT_EQ(lineSet(back.value.text), lineSet(pos)) << pos.toStdString();
            EXPECT_EQ(crunched.value.text.count(u'\n'), crunched.value.lemmas);
        }
    }
}

TEST(PosCrunchTest, MalformedLinesAndEscapeStopWithoutAResult)
{
    const PosNames names(englishRules());
    struct Case {
        bool crunch;
        QString text;
        QString message;
        ToolOutcome outcome;
    };
    const Case cases[] = {
        {true, "house\thouse\tNN\nhouses house NNS\n", posCrunchTexts::badPosLine.arg("2", "houses house NNS"),
         ToolOutcome::Refused},
        {true, "a\tb\tc\td\n", posCrunchTexts::badPosLine.arg("1", "a\tb\tc\td"), ToolOutcome::Refused},
        {true, "\n\r\n", posCrunchTexts::nothingFound, ToolOutcome::Empty},
        {false, "house\tNoun=house\n", posCrunchTexts::badCrunchedLine.arg("1", "house\tNoun=house"),
         ToolOutcome::Refused},
        {false, "house\t#NN\n", posCrunchTexts::badCrunchedLine.arg("1", "house\t#NN"), ToolOutcome::Refused},
        {false, "house\n", posCrunchTexts::badCrunchedLine.arg("1", "house"), ToolOutcome::Refused},
        {false, "house\t#NN=a\\\n", posCrunchTexts::badCrunchedLine.arg("1", "house\t#NN=a\\"),
         ToolOutcome::Refused},
    };
    for (const Case &c : cases) {
        ScriptedUi ui;
        const ToolResult<PosCrunchResult> result =
            c.crunch ? CrunchPos(c.text, names, MainSettings(), ui) : UncrunchPos(c.text, names, MainSettings(), ui);
        EXPECT_EQ(result.outcome, c.outcome) << c.text.toStdString();
        EXPECT_EQ(ui.messageTexts(), QStringList{c.message});
        EXPECT_TRUE(result.value.text.isEmpty());
    }
    ScriptedUi ui;
    ui.answers = {true};
    ui.onProcessEvents = [](ScriptedUi &ui) {
        ui.fakeClock.advance(25);
        ui.pressEscape();
    };
    const ToolResult<PosCrunchResult> result =
        CrunchPos(QStringLiteral("a\ta\tNN\nb\tb\tNN\nc\tc\tNN\n"), names, MainSettings(), ui);
    EXPECT_EQ(result.outcome, ToolOutcome::Aborted);
    EXPECT_EQ(ui.messageTexts(), QStringList{LongTask::abortQuestion()});
    EXPECT_EQ(ui.statusText(), QStringLiteral("Aborted."));
}
