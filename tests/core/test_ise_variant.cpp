#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/dictionary/dictionary_document.h"
#include "core/dictionary/dictionary_files.h"
#include "core/dictionary_tools/ise_variant.h"
#include "core/dictionary_tools/regional_variants.h"
#include "core/shell/long_task.h"
#include "core/shell/settings.h"
#include "gtest_qt_printers.h"
#include "scripted_ui.h"

using namespace lexaloom;
using lexaloom::testing::ScriptedUi;

namespace {

DictionaryDocument dictionaryOf(const QStringList &entries)
{
    DictionaryDocument doc;
    doc.affText = QStringLiteral("SET UTF-8\n");
    for (const QString &entry : entries)
        doc.entries.append(entry);
    return doc;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(IseVariantTest, ConvertsTheIzeEntriesTheRegionalToolWouldRemove)
{
    struct Case {
        const char *entry;
        const char *variant; // nullptr: dropped
    };
    const Case cases[] = {
        {"organize/AnSEGD", "organise/AnSEGD"},
        {"organization/MS", "organisation/MS"},
        {"organizations", "organisations"},
        {"criticizing", "criticising"},
        {"realized/U\tpo:adj", "realised/U\tpo:adj"},
        {"Americanize/DSG", "Americanise/DSG"},
        {"ORGANIZE", "ORGANIZE"},      // the endings are compared case-sensitively
        {"capsize/DSG", "capsize/DSG"}, // an exception of the default list
        {"prize/S", "prize/S"},         // another
        {"organizer/S", "organizer/S"}, // no ending of the tool's table
        {"colour/S", "colour/S"},
        {"apologize/DSG", nullptr}, // its -ise form is already there
        {"apologise/DSG", "apologise/DSG"},
    };
    QStringList entries;
    QStringList expected;
    for (const Case &c : cases) {
        QString entry = QString::fromUtf8(c.entry);
        entries.append(entry.replace(u'\t', u'\n'));
        if (c.variant)
            expected.append(QString::fromUtf8(c.variant).replace(u'\t', u'\n'));
    }
    const DictionaryDocument primary = dictionaryOf(entries);
    ScriptedUi ui;
    const ToolResult<IseVariant> result = MakeIseVariant(primary, DefaultIzeExceptions(), MainSettings(), ui);
    ASSERT_TRUE(result.done());
    EXPECT_EQ(result.value.entries, expected);
    EXPECT_EQ(result.value.converted, 6);
    EXPECT_EQ(result.value.excepted, 2);
    EXPECT_EQ(result.value.dropped, 1);
    EXPECT_EQ(primary.entries.at(0), QStringLiteral("organize/AnSEGD")); // the primary stays
    EXPECT_EQ(ui.statusText(), QStringLiteral("OK."));
}

TEST(IseVariantTest, LogsEachEntryAndTheTotals)
{
    const DictionaryDocument primary =
        dictionaryOf({QStringLiteral("realize/DSG\nst:realize"), QStringLiteral("size/S"), QStringLiteral("realise/DSG"),
                      QStringLiteral("realizes")});
    ScriptedUi ui;
    const ToolResult<IseVariant> result =
        MakeIseVariant(primary, QStringLiteral("size\n\nsized\r\n"), MainSettings(), ui);
    ASSERT_TRUE(result.done());
    EXPECT_EQ(result.value.log, iseVariantTexts::logHeading +
                                    QStringLiteral("Converted #1: \"realize/DSG st:realize\" -> \"realise/DSG st:realize\"\n"
                                                   "Converted #2: \"realizes\" -> \"realises\"\n"
                                                   "\n"
                                                   "Converted a total of 2 words. Kept 1 exceptions. Dropped 0 words.\n"));
}

TEST(IseVariantTest, EscapeAndAnEmptyDictionaryGiveNoVariant)
{
    {
        ScriptedUi ui;
        const ToolResult<IseVariant> result = MakeIseVariant(dictionaryOf({}), DefaultIzeExceptions(), MainSettings(), ui);
        EXPECT_EQ(result.outcome, ToolOutcome::Empty);
        EXPECT_EQ(ui.messageTexts(), QStringList{dictionaryTexts::noWords});
    }
    {
        ScriptedUi ui;
        ui.answers = {true};
        ui.onProcessEvents = [](ScriptedUi &ui) {
            ui.fakeClock.advance(25);
            ui.pressEscape();
        };
        const ToolResult<IseVariant> result = MakeIseVariant(
            dictionaryOf({QStringLiteral("organize"), QStringLiteral("realize"), QStringLiteral("colour")}),
            DefaultIzeExceptions(), MainSettings(), ui);
        EXPECT_EQ(result.outcome, ToolOutcome::Aborted);
        EXPECT_EQ(ui.messageTexts(), QStringList{LongTask::abortQuestion()});
        EXPECT_EQ(ui.statusText(), QStringLiteral("Aborted."));
    }
}

TEST(IseVariantTest, TheScriptWritesThePairAndItsLogBesideThePrimary)
{
    QTemporaryDir dir;
    DictionaryDocument primary = dictionaryOf({QStringLiteral("organize/S"), QStringLiteral("capsize")});
    primary.affText = QStringLiteral("SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
    primary.path = dir.filePath(QStringLiteral("en_GB-ize.dic"));
    const QString variantPath = dir.filePath(QStringLiteral("en_GB-ise.dic"));
    const MainSettings settings;
    {
        ScriptedUi ui;
        ui.savePaths = {variantPath};
        EXPECT_EQ(RunIseVariantScript(primary, DefaultIzeExceptions(), settings, ui), ToolOutcome::Done);
        const QByteArray bom("\xEF\xBB\xBF");
        EXPECT_EQ(readAll(variantPath), bom + "2\norganise/S\ncapsize\n");
        EXPECT_EQ(readAll(dir.filePath(QStringLiteral("en_GB-ise.aff"))), bom + primary.affText.toUtf8());
        const QString logPath = dir.filePath(QStringLiteral("en_GB-ise.log"));
        EXPECT_EQ(readAll(logPath), (iseVariantTexts::logHeading +
                                     QStringLiteral("Converted #1: \"organize/S\" -> \"organise/S\"\n\n"
                                                    "Converted a total of 1 words. Kept 1 exceptions. Dropped 0 words.\n"))
                                        .toUtf8());
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0].text,
                  iseVariantTexts::written.arg(variantPath, logPath,
                                               QStringLiteral("Converted a total of 1 words. Kept 1 exceptions. "
                                                              "Dropped 0 words.")));
    }
    {
        // The primary's own name is refused before anything is written.
        ScriptedUi ui;
        ui.savePaths = {primary.path};
        EXPECT_EQ(RunIseVariantScript(primary, DefaultIzeExceptions(), settings, ui), ToolOutcome::Refused);
        EXPECT_EQ(ui.messageTexts().last(), iseVariantTexts::sameFile);
        EXPECT_FALSE(QFile::exists(primary.path));
    }
    {
        ScriptedUi ui; // the dialog cancelled
        EXPECT_EQ(RunIseVariantScript(primary, DefaultIzeExceptions(), settings, ui), ToolOutcome::Aborted);
        EXPECT_EQ(ui.statusText(), QStringLiteral("Aborted."));
        EXPECT_TRUE(ui.messages.isEmpty());
    }
}
