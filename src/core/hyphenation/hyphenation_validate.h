#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

#include "core/shell/validate_report.h"

namespace lexaloom {

class Ui;
struct DictionaryDocument;
struct HyphenationDocument;
struct MainSettings;

namespace hypValidateTexts {
inline const QString windowTitle = QStringLiteral("HYP Validate");
inline const QString noPatterns = QStringLiteral("No hyphenation patterns found.");
inline const QString noDictionary =
    QStringLiteral("No dictionary words found.\n\nA dictionary is needed to check its alphabet\nand to hyphenate its "
                   "words.\n\nDictionary checks will be skipped.");
inline const QString step1 = QStringLiteral("Step 1/3 - Checking patterns and keywords...");
inline const QString step2 = QStringLiteral("Step 2/3 - Hyphenating dictionary words...");
inline const QString step3 = QStringLiteral("Step 3/3 - Comparing with the list of hyphenated words...");
inline const QString skippingList = QStringLiteral("No list of hyphenated words - skipping this step...\n\n\n");
inline const QString totalPatterns = QStringLiteral("Total patterns:");
inline const QString totalWords = QStringLiteral("Total words:");
// Each issue line: the caption, the text in quotes, then where it is.
inline const QString repeated = QStringLiteral("Repeated pattern:'");
inline const QString conflicting = QStringLiteral("Conflicting pattern:'");
inline const QString foreignCharacter = QStringLiteral("Character not in the dictionary:'");
inline const QString malformed = QStringLiteral("Malformed pattern:'");
inline const QString badKeyword = QStringLiteral("Keyword without a number from 1 to 9:'");
inline const QString repeatedKeyword = QStringLiteral("Repeated keyword:'");
inline const QString missingKeyword = QStringLiteral("Missing keyword (1 is used):'");
inline const QString nearStart = QStringLiteral("Break leaves fewer letters than LEFTHYPHENMIN:'");
inline const QString nearEnd = QStringLiteral("Break leaves fewer letters than RIGHTHYPHENMIN:'");
inline const QString differs = QStringLiteral("Breaks differ:'");
inline const QString expected = QStringLiteral("' expected '");
inline const QString goodBreaks = QStringLiteral("Good breaks:");
inline const QString wrongBreaks = QStringLiteral("Wrong breaks:");
inline const QString missedBreaks = QStringLiteral("Missed breaks:");
// The line of the list of hyphenated words a report line speaks of.
inline const QString listLineReference = QStringLiteral("\u2192List line ");
inline const QString listTitle = QStringLiteral("Open list of hyphenated words");
inline const QString listFilter = sharedTexts::txtFilter;
} // namespace hypValidateTexts

// The breaks a hyphenated word ("hy-phen-a-tion") marks, as the number of characters
// before each, and the word without them. A hyphen at either end or beside another is
// part of the word.
struct MarkedBreaks {
    QString word;
    std::vector<qsizetype> breaks;
};
MarkedBreaks BreaksOfMarkedWord(QStringView marked);
// The breaks HyphenateWord put in `hyphenated`, a form of `word` with "-" at its breaks
// (the word's own hyphens are not breaks: no break stands beside one).
std::vector<qsizetype> BreaksOfHyphenated(QStringView word, QStringView hyphenated);

// Hyphenation Tools > "HYP Validate": the pattern text checked line by line, every
// primary word of the dictionary hyphenated against the minimum lengths, and an
// optional list of correctly hyphenated words compared break by break. It changes
// nothing.
class HypValidateSession final {
public:
    HypValidateSession(const HyphenationDocument &hyphenation, const DictionaryDocument &dictionary,
                       const MainSettings &settings, Ui &ui, ValidateHost &host);
    HypValidateSession(const HypValidateSession &) = delete;
    HypValidateSession &operator=(const HypValidateSession &) = delete;

    static QString introductionText();
    // Before the window opens: refuses a text without patterns (false: no window), warns
    // that the dictionary checks will be skipped without a dictionary.
    static bool prepare(const HyphenationDocument &hyphenation, const DictionaryDocument &dictionary, Ui &ui);

    ValidateReport &report() { return m_report; }
    const ValidateDisplay &display() const { return m_report.display(); }

    // The list of hyphenated words, one a line; empty for none.
    void setWordList(const QStringList &lines, const QString &name);
    const QString &wordListName() const { return m_listName; }
    // "Word list...": reads the list chosen in the open dialog. False when cancelled or
    // unreadable (the message then says why).
    bool chooseWordList();

    // "Process": one run of the three steps, appended to the report.
    ValidateOutcome process();

    qint64 goodBreaks() const { return m_good; }
    qint64 wrongBreaks() const { return m_wrong; }
    qint64 missedBreaks() const { return m_missed; }

private:
    bool checkPatterns();
    bool hyphenateDictionary();
    bool compareWithList();

    const HyphenationDocument &m_hyphenation;
    const DictionaryDocument &m_dictionary;
    const MainSettings &m_settings;
    Ui &m_ui;
    ValidateReport m_report;
    QStringList m_list;
    QString m_listName;
    qint64 m_good = 0;
    qint64 m_wrong = 0;
    qint64 m_missed = 0;
};

} // namespace lexaloom
