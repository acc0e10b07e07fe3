// libmythes' lookup of each word of standard input, printed as `lexaloom-cli
// preview-thesaurus` prints its meanings (its "# " label lines left out): "=" and the
// word, then per meaning the definition and the synonyms, tab-separated.
// Build: g++ -O2 bench/mythes_preview.cpp -o mythes_preview $(pkg-config --cflags --libs mythes)
// Usage: mythes_preview FILE.idx FILE.dat < WORDS
// The library's header uses FILE without including its header.
#include <cstdio>

#include <mythes.hxx>

#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mythes_preview FILE.idx FILE.dat < WORDS\n");
        return 2;
    }
    MyThes thesaurus(argv[1], argv[2]);
    std::string word;
    while (std::getline(std::cin, word)) {
        if (!word.empty() && word.back() == '\r')
            word.pop_back();
        if (word.empty())
            continue;
        std::printf("=%s\n", word.c_str());
        mentry *meanings = nullptr;
        const int n = thesaurus.Lookup(word.c_str(), static_cast<int>(word.size()), &meanings);
        for (int i = 0; i < n; ++i) {
            std::printf("%s", meanings[i].defn ? meanings[i].defn : "");
            for (int k = 0; k < meanings[i].count; ++k)
                std::printf("\t%s", meanings[i].psyns[k]);
            std::printf("\n");
        }
        thesaurus.CleanUpAfterLookup(&meanings, n);
    }
    return 0;
}
