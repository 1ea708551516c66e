#include "stdout_tap.h"

#include <iostream>
#include <utility>

#include "common/report/report.h"

namespace webpage {

StdoutTap::StdoutTap(std::streambuf* console, TakeLine takeLine, TakeBlock takeBlock)
    : console_(console), takeLine_(std::move(takeLine)), takeBlock_(std::move(takeBlock))
{}

StdoutTap::int_type StdoutTap::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char ch = traits_type::to_char_type(c);
    take(ch);
    return console_->sputc(ch);
}

std::streamsize StdoutTap::xsputn(const char* text, std::streamsize count)
{
    for (std::streamsize i = 0; i < count; ++i) {
        take(text[i]);
    }
    return console_->sputn(text, count);
}

int StdoutTap::sync()
{
    return console_->pubsync();
}

void StdoutTap::take(char ch)
{
    block_ += ch;
    if (ch != '\n') {
        line_ += ch;
        return;
    }
    takeLine_(line_);
    if (line_ == report::kStars && ++stars_ % 2 == 0) {
        takeBlock_(block_);
        block_.clear();
    }
    line_.clear();
}

void tapStandardOutput(StdoutTap::TakeLine takeLine, StdoutTap::TakeBlock takeBlock)
{
    // Never deleted: std::cout writes through it until the very end.
    auto* const tap = new StdoutTap(std::cout.rdbuf(), std::move(takeLine), std::move(takeBlock));
    std::cout.rdbuf(tap);
}

}  // namespace webpage
