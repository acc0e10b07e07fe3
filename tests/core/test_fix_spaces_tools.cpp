#include "core/autocorrect/autocorrect_list.h"
#include "core/autocorrect/autotext_files.h"
#include "core/autocorrect/autotext_tools.h"
#include "core/hyphenation/hyphenation_document.h"
#include "core/hyphenation/hyphenation_spaces.h"
#include "core/shell/settings.h"

#include "fake_validate_host.h"
#include "gtest_qt_printers.h"
#include "scripted_ui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lexaloom;
using lexaloom::testing::FakeValidateHost;
using lexaloom::testing::ScriptedUi;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QByteArray content = "<office:document xmlns:office=\"o\" xmlns:text=\"t\"><office:body><text:p>Hi"
                           "</text:p></office:body></office:document>";

// A catalogue in a folder of its own: each block "shortcut|package|name".
struct Catalogue {
    explicit Catalogue(const QStringList &blocks, const QByteArray &prefix = "\xEF\xBB\xBF")
    {
        QByteArray xml = prefix + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<block-list:block-list "
                                  "xmlns:block-list=\"http://openoffice.org/2001/block-list\">\n";
        for (const QString &block : blocks) {
            const QStringList f = block.split(QLatin1Char('|'));
            xml += " <block-list:block block-list:abbreviated-name=\"" + f[0].toUtf8() +
                   "\" block-list:package-name=\"" + f[1].toUtf8() + "\" block-list:name=\"" + f[2].toUtf8() +
                   "\"/>\n";
        }
        xml += "</block-list:block-list>\n";
        path = dir.filePath(QStringLiteral("BlockList.xml"));
        writeFile(path, xml);
    }
    bool load()
    {
        return ReadAutoTextFile(ui, settings, path, list).done();
    }
    QTemporaryDir dir;
    QString path;
    ScriptedUi ui;
    MainSettings settings;
    AutoTextList list;
};

} // namespace

TEST(FixSpacesToolsTest, PatternLines)
{
    const struct {
        const char *line;
        const char *repaired;
    } cases[] = {
        {"  ab1c", "ab1c"}, {"ab1c \t", "ab1c"}, {"\tab1c", "ab1c"}, {"LEFTHYPHENMIN  2", "LEFTHYPHENMIN 2"},
        {"% a  comment\t", "% a  comment"}, {"ab1c", "ab1c"}, {"", ""}, {"   ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RepairPatternLineSpaces(QString::fromUtf8(c.line)), QString::fromUtf8(c.repaired)) << c.line;
}

TEST(FixSpacesToolsTest, HyphenationText)
{
    HyphenationDocument doc;
    doc.text = QStringLiteral("UTF-8 \nLEFTHYPHENMIN\t2\n ab1c\nb1d\n");
    ScriptedUi ui;
    MainSettings settings;
    const ToolResult<qint64> fixed = FixHyphenationSpaces(doc, settings, ui);
    EXPECT_EQ(fixed.value, 3);
    EXPECT_EQ(doc.text, QStringLiteral("UTF-8\nLEFTHYPHENMIN 2\nab1c\nb1d\n"));
    EXPECT_TRUE(doc.changed);
    EXPECT_EQ(ui.statusText(), QStringLiteral("Fixed lines:3"));

    doc.changed = false;
    EXPECT_EQ(FixHyphenationSpaces(doc, settings, ui).value, 0);
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("No spaces to fix found!")});
    EXPECT_EQ(ui.statusText(), QStringLiteral("OK."));
    EXPECT_FALSE(doc.changed);

    HyphenationDocument empty;
    ScriptedUi emptyUi;
    EXPECT_EQ(FixHyphenationSpaces(empty, settings, emptyUi).outcome, ToolOutcome::Empty);
    EXPECT_EQ(emptyUi.messageTexts(), QStringList{QStringLiteral("The .DIC file is empty.")});
}

// The copy differs from the catalogue only in the repaired values; the catalogue and
// the list shown stay as they were.
TEST(FixSpacesToolsTest, AutoTextWritesAFixedCopy)
{
    Catalogue c({"  bd| bd|Best  day ", "ok|ok|Fine"});
    ASSERT_TRUE(c.load());
    const QByteArray before = readAll(c.path);
    const QString copy = c.dir.filePath(QStringLiteral("fixed.xml"));
    c.ui.savePaths.push_back(copy);
    const ToolResult<qint64> fixed = FixAutoTextSpaces(c.list, c.settings, c.ui);
    EXPECT_EQ(fixed.value, 1);
    EXPECT_EQ(c.ui.statusText(), QStringLiteral("Fixed entries:1"));
    EXPECT_EQ(readAll(c.path), before);
    QByteArray expected = before;
    expected.replace("abbreviated-name=\"  bd\"", "abbreviated-name=\"bd\"")
        .replace("name=\"Best  day \"", "name=\"Best day\"");
    EXPECT_EQ(readAll(copy), expected);
    EXPECT_EQ(c.list.entries[0].name, QStringLiteral("Best  day "));
    // The package name is not a name the user sees: it names the folder, and stays.
    EXPECT_TRUE(readAll(copy).contains("package-name=\" bd\""));

    Catalogue clean({"ok|ok|Fine"}, QByteArray());
    ASSERT_TRUE(clean.load());
    EXPECT_EQ(FixAutoTextSpaces(clean.list, clean.settings, clean.ui).value, 0);
    EXPECT_EQ(clean.ui.messageTexts(), QStringList{QStringLiteral("No spaces to fix found!")});
    EXPECT_TRUE(clean.ui.savePaths.empty());

    // Cancel in the save dialog writes nothing.
    Catalogue cancel({"a |a|A"});
    ASSERT_TRUE(cancel.load());
    cancel.ui.savePaths.push_back(QString());
    EXPECT_EQ(FixAutoTextSpaces(cancel.list, cancel.settings, cancel.ui).outcome, ToolOutcome::Aborted);
    EXPECT_EQ(cancel.ui.statusText(), QStringLiteral("Aborted."));
}

TEST(FixSpacesToolsTest, FixedCatalogueText)
{
    qint64 fixed = 0;
    const QString text = QStringLiteral("<block-list:block block-list:name='a  b' block-list:abbreviated-name=\" x\"/>"
                                        "<block-list:block block-list:abbreviated-name=\"y\" block-list:name=\"c\"/>");
    EXPECT_EQ(FixedAutoTextCatalogue(text, fixed),
              QStringLiteral("<block-list:block block-list:name='a b' block-list:abbreviated-name=\"x\"/>"
                             "<block-list:block block-list:abbreviated-name=\"y\" block-list:name=\"c\"/>"));
    EXPECT_EQ(fixed, 1);
}

TEST(AutoTextValidateTest, EachCheckReportsItsEntry)
{
    Catalogue c({"bd|bd|Best day", "bd|two|Second", "|three|No shortcut", "sp|four|Spaced  name", "gone|gone|Gone",
                 "bad|bad|Bad", "empty|empty|Empty", "shared|bd|Shared"});
    writeFile(c.dir.filePath(QStringLiteral("bd/content.xml")), content);
    writeFile(c.dir.filePath(QStringLiteral("two/two.xml")), content);
    writeFile(c.dir.filePath(QStringLiteral("three/content.xml")), content);
    writeFile(c.dir.filePath(QStringLiteral("four/content.xml")), content);
    writeFile(c.dir.filePath(QStringLiteral("bad/content.xml")), "<office:document xmlns:office=\"o\" xmlns:text=\"t\"><text:p>x</office:document>");
    writeFile(c.dir.filePath(QStringLiteral("empty/content.xml")), "");
    ASSERT_TRUE(c.load());
    FakeValidateHost host(c.ui);
    AutoTextValidateSession session(c.list, c.settings, c.ui, host);
    EXPECT_EQ(session.process(), ValidateOutcome::IssuesFound);
    const QString report = session.display().report.mid(AutoTextValidateSession::introductionText().size());
    EXPECT_EQ(report.toStdString(), QStringLiteral("Step 1/2 - Checking names and shortcuts...\n"
                                     "Duplicate shortcut:'bd'\u2192Entry 2\n"
                                     "Empty shortcut:'No shortcut'\u2192Entry 3\n"
                                     "Invalid spaces:'Spaced  name'\u2192Entry 4\n"
                                     "Done!\nTotal AutoText entries:8\n\n\n\n"
                                     "Step 2/2 - Checking content files...\n"
                                     "Content file missing:'gone/content.xml'\u2192Entry 5\n"
                                     "Content file not well-formed (Opening and ending tag mismatch., line 1):"
                                     "'bad/content.xml'\u2192Entry 6\n"
                                     "Content file empty:'empty/content.xml'\u2192Entry 7\n"
                                     "Done!\n\n\n\n")
                                      .toStdString());
    EXPECT_EQ(session.display().issueCount, 6);
    EXPECT_EQ(host.mark, ValidateMark::Done);

    AutoTextList none;
    ScriptedUi ui;
    EXPECT_FALSE(AutoTextValidateSession::prepare(none, ui));
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("No AutoText entries found.")});
}
