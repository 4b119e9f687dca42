#pragma once

// What each text of support/TrickyTexts.ts translates to: the text catalogue
// made from it and Qt's translator loading what `lrelease -nounfinished` makes
// of it must both answer so.

namespace nimbrela::testing {

struct TrickyText {
    const char* context;
    const char* source;
    const char* translation;  // nullptr: stays as written
};

inline constexpr TrickyText kTrickyTexts[] = {
    {"app", "<戻る> & \"進む\" '次'", "<back> & \"forward\" 'next'"},  // named entities
    {"app", "あい", "Ai\ttab"},                                        // character references
    {"app", "一行目\r\n二行目", "first line\r\nsecond line\a"},        // control characters as <byte>
    {"app", "C:\\パス\\%1 \"引用\"", "C:\\path\\%1 \"quoted\" ?\?="},  // what C++ must escape
    {"app", "未完成", nullptr},
    {"app", "未訳", nullptr},
    {"app", "空の訳", nullptr},
    {"app", "消えた", nullptr},
    {"app", "古い", nullptr},
    {"app", "%n 台", "%n device"},  // without a count, the first form
    {"app", "二度", "twice, first"},
    {"app", " 前後に空白 ", " spaces around "},
    {"scan", "開始", "Start scan"},  // one text in two contexts
    {"app", "開始", "Start"},        // a context found twice
    {"views", "開始", nullptr},
};

}  // namespace nimbrela::testing
