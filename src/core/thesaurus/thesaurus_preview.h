#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace lexaloom {

class Ui;
struct AffixTable;
struct DictionaryDocument;
struct MainSettings;
struct ThesaurusDocument;

namespace thesaurusPreviewTexts {
inline const QString windowTitle = QStringLiteral("Preview Thesaurus");
inline const QString noWord = QStringLiteral("No word to look up.");
inline const QString lookingUp = QStringLiteral("Looking up the stems... <ESC> to abort.");
// What the label above the meanings says: %1 the word looked up (found, not found) or
// the head words it was found under.
inline const QString foundExact = QStringLiteral("Found:'%1'");
inline const QString foundLowerCase = QStringLiteral("Found in lower case:'%1'");
inline const QString foundStems = QStringLiteral("Found through its stems:'%1'");
inline const QString notFound = QStringLiteral("Not found:'%1'");
} // namespace thesaurusPreviewTexts

// One meaning as the office suite's thesaurus library reads it: the definition is the
// part of speech, a space and the first synonym; the synonyms are every field after the
// part of speech.
struct PreviewMeaning {
    QString definition;
    QStringList synonyms;

    bool operator==(const PreviewMeaning &) const = default;
};

// The meanings of one entry, read as the library reads them: the count is the leading
// number after the header's first "|", and that many lines follow (empty ones past the
// entry's end).
QList<PreviewMeaning> LibraryMeanings(QStringView entry);

struct PreviewEntry {
    QString headWord;
    qint64 index = -1; // in the thesaurus
    QList<PreviewMeaning> meanings;
};

struct PreviewResult {
    enum class How { NotFound, Exact, LowerCase, Stems };
    QString word;
    How how = How::NotFound;
    QList<PreviewEntry> entries;
    bool aborted = false;

    // The label above the meanings.
    QString label() const;
};

// Thesaurus Tools > "Preview Thesaurus": what the office suite's thesaurus dialog shows
// for a typed word. The word as a head word, then in lower case (the library's lookup
// as the suite uses it); failing both, the head words of its stems: the dictionary
// entries whose derived forms include the word (or its lower-case form), each looked up
// the same way.
class ThesaurusPreviewSession final {
public:
    ThesaurusPreviewSession(const ThesaurusDocument &thesaurus, const DictionaryDocument &dictionary,
                            const AffixTable &table, const MainSettings &settings);
    ThesaurusPreviewSession(const ThesaurusPreviewSession &) = delete;
    ThesaurusPreviewSession &operator=(const ThesaurusPreviewSession &) = delete;

    // Before the window opens: refuses an empty thesaurus; builds the table when a
    // dictionary is open.
    static bool prepare(const ThesaurusDocument &thesaurus, const DictionaryDocument &dictionary, AffixTable &table,
                        const MainSettings &settings, Ui &ui);

    // The head word alone, exactly or in lower case: no stems, no Ui.
    PreviewResult lookUpHeadWord(const QString &word) const;
    // "Look up" and a double click on a synonym: the stems' search is a LongTask on
    // `taskUi` (Escape stops it, with what was found so far).
    const PreviewResult &lookUp(const QString &word, Ui &taskUi);
    const PreviewResult &result() const { return m_result; }

private:
    // The first entry headed `word`, or -1.
    qint64 headWordIndex(const QString &word) const;
    PreviewEntry entryAt(qint64 index) const;

    const ThesaurusDocument &m_thesaurus;
    const DictionaryDocument &m_dictionary;
    const AffixTable &m_table;
    const MainSettings &m_settings;
    QHash<QString, qint64> m_headWords;
    PreviewResult m_result;
};

} // namespace lexaloom
