#include "core/thesaurus/thesaurus_preview.h"

#include <QSet>

#include "core/dictionary/affix_table.h"
#include "core/dictionary/derive_word.h"
#include "core/dictionary/dictionary_document.h"
#include "core/shell/long_task.h"
#include "core/shell/settings.h"
#include "core/shell/ui.h"
#include "core/thesaurus/thesaurus_document.h"
#include "core/thesaurus/thesaurus_files.h"

namespace lexaloom {

namespace {

// The library's longest definition, in bytes with its terminator.
constexpr qsizetype libraryWordLength = 200;

QStringView firstLine(QStringView entry)
{
    const qsizetype lf = entry.indexOf(u'\n');
    return lf < 0 ? entry : entry.first(lf);
}

QString headWordOf(QStringView entry)
{
    const QStringView header = firstLine(entry);
    const qsizetype bar = header.indexOf(u'|');
    return (bar < 0 ? header : header.first(bar)).toString();
}

// atoi: blanks, a sign, the digits that follow; 0 without any.
int leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 n = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128 && n < 1000000)
        n = 10 * n + (text[i++].unicode() - u'0');
    return int(negative ? -n : n);
}

PreviewMeaning libraryMeaning(QStringView line)
{
    PreviewMeaning meaning;
    QStringView pos;
    QStringView rest = line;
    if (const qsizetype bar = line.indexOf(u'|'); bar >= 0) {
        pos = line.first(bar);
        rest = line.sliced(bar + 1);
    }
    // One field a "|", plus one; a field that starts at a "|" is read as the rest of the
    // line and the reading does not move on, as in the library.
    const qsizetype fields = rest.count(u'|') + 1;
    QStringView d = rest;
    for (qsizetype k = 0; k < fields; ++k) {
        const qsizetype bar = d.indexOf(u'|');
        if (bar > 0) {
            meaning.synonyms.append(d.first(bar).toString());
            d = d.sliced(bar + 1);
        } else {
            meaning.synonyms.append(d.toString());
        }
    }
    const qsizetype bytes = pos.toUtf8().size() + meaning.synonyms.front().toUtf8().size();
    meaning.definition = bytes < libraryWordLength - 1
                             ? pos.toString() + QLatin1Char(' ') + meaning.synonyms.front()
                             : meaning.synonyms.front();
    return meaning;
}

// Takes every form of an entry and tells whether the word, or its lower-case form, was
// among them ("Walked" at the start of a sentence is a form of "walk").
class MatchSink final : public DerivationSink {
public:
    MatchSink(QStringView word, QStringView lower)
        : m_word(word)
        , m_lower(lower)
    {
        m_wordsOnly = true;
    }
    bool accept(const DerivedWord &form) override { return acceptWord(form.word); }
    bool acceptWord(QStringView word) override
    {
        m_found = m_found || word == m_word || word == m_lower;
        return false;
    }
    bool found() const { return m_found; }
    void reset() { m_found = false; }

private:
    QStringView m_word;
    QStringView m_lower;
    bool m_found = false;
};

} // namespace

QList<PreviewMeaning> LibraryMeanings(QStringView entry)
{
    QList<PreviewMeaning> meanings;
    const QStringView header = firstLine(entry);
    const qsizetype bar = header.indexOf(u'|');
    if (bar < 0)
        return meanings;
    const int count = leadingNumber(header.sliced(bar + 1));
    qsizetype start = header.size() < entry.size() ? header.size() + 1 : -1;
    for (int k = 0; k < count; ++k) {
        QStringView line;
        if (start >= 0) {
            const qsizetype end = entry.indexOf(u'\n', start);
            line = entry.sliced(start, (end < 0 ? entry.size() : end) - start);
            start = end < 0 ? -1 : end + 1;
        }
        meanings.append(libraryMeaning(line));
    }
    return meanings;
}

QString PreviewResult::label() const
{
    using namespace thesaurusPreviewTexts;
    QStringList heads;
    for (const PreviewEntry &entry : entries)
        heads.append(entry.headWord);
    const QString found = heads.join(QStringLiteral("', '"));
    switch (how) {
    case How::Exact:
        return foundExact.arg(word);
    case How::LowerCase:
        return foundLowerCase.arg(found);
    case How::Stems:
        return foundStems.arg(found);
    case How::NotFound:
        break;
    }
    return notFound.arg(word);
}

ThesaurusPreviewSession::ThesaurusPreviewSession(const ThesaurusDocument &thesaurus,
                                                 const DictionaryDocument &dictionary, const AffixTable &table,
                                                 const MainSettings &settings)
    : m_thesaurus(thesaurus)
    , m_dictionary(dictionary)
    , m_table(table)
    , m_settings(settings)
{
    const qint64 n = thesaurus.entries.size();
    m_headWords.reserve(n);
    for (qint64 i = n - 1; i >= 0; --i)
        m_headWords.insert(headWordOf(thesaurus.entries.view(i)), i);
}

bool ThesaurusPreviewSession::prepare(const ThesaurusDocument &thesaurus, const DictionaryDocument &dictionary,
                                      AffixTable &table, const MainSettings &settings, Ui &ui)
{
    if (thesaurus.entries.isEmpty()) {
        ui.showMessage(LongTask::warningTitle(), thesaurusTexts::noSynonyms, MessageIcon::Warning);
        ui.setStatusText(LongTask::abortedText());
        return false;
    }
    if (!dictionary.entries.isEmpty()) {
        LongTask task(ui, settings);
        BuildAffixTable(table, dictionary.affText, &task);
    }
    return true;
}

qint64 ThesaurusPreviewSession::headWordIndex(const QString &word) const
{
    return m_headWords.value(word, -1);
}

PreviewEntry ThesaurusPreviewSession::entryAt(qint64 index) const
{
    const QStringView entry = m_thesaurus.entries.view(index);
    return {headWordOf(entry), index, LibraryMeanings(entry)};
}

PreviewResult ThesaurusPreviewSession::lookUpHeadWord(const QString &word) const
{
    PreviewResult result;
    result.word = word;
    if (const qint64 exact = headWordIndex(word); exact >= 0) {
        result.how = PreviewResult::How::Exact;
        result.entries.append(entryAt(exact));
    } else if (const qint64 lower = headWordIndex(word.toLower()); lower >= 0) {
        result.how = PreviewResult::How::LowerCase;
        result.entries.append(entryAt(lower));
    }
    return result;
}

const PreviewResult &ThesaurusPreviewSession::lookUp(const QString &word, Ui &taskUi)
{
    m_result = lookUpHeadWord(word);
    if (m_result.how != PreviewResult::How::NotFound || m_dictionary.entries.isEmpty() || word.isEmpty())
        return m_result;
    const EntryStore &entries = m_dictionary.entries;
    const qint64 n = entries.size();
    LongTask task(taskUi, m_settings);
    task.begin(thesaurusPreviewTexts::lookingUp, n);
    WordDeriver deriver(m_table);
    const QString lower = word.toLower();
    MatchSink sink(word, lower);
    QSet<qint64> shown;
    const bool completed = task.forEach(
        n, [&](qint64 i) { task.showValue(i); },
        [&](qint64 i) {
            const QStringView entry = firstLine(entries.view(i));
            if (IsCommentEntry(entry))
                return;
            sink.reset();
            deriver.DeriveWord(entry, sink);
            if (!sink.found())
                return;
            // The stem: the entry's word without its flags.
            const qsizetype slash = entry.indexOf(u'/', 1);
            const QString stem = (slash < 0 ? entry : entry.first(slash)).toString();
            const PreviewResult found = lookUpHeadWord(stem);
            for (const PreviewEntry &e : found.entries) {
                if (shown.contains(e.index))
                    continue;
                shown.insert(e.index);
                m_result.entries.append(e);
            }
        });
    if (!completed) {
        task.cancel();
        m_result.aborted = true;
    } else {
        task.finish(QStringLiteral("OK."));
    }
    if (!m_result.entries.isEmpty())
        m_result.how = PreviewResult::How::Stems;
    return m_result;
}

} // namespace lexaloom
