#ifndef AXISDRAG_WEB_STDOUT_TAP_H
#define AXISDRAG_WEB_STDOUT_TAP_H

#include <functional>
#include <streambuf>
#include <string>

namespace webpage {

// Passes what is written on unchanged to another buffer and hands every
// whole line, without its newline, to one function, and every whole report
// block, from the line after one block's closing stars to the next closing
// stars, to another, right after its last line.
class StdoutTap : public std::streambuf {
public:
    using TakeLine = std::function<void(const std::string&)>;
    using TakeBlock = std::function<void(const std::string&)>;

    StdoutTap(std::streambuf* console, TakeLine takeLine, TakeBlock takeBlock);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    void take(char ch);

    std::streambuf* console_;
    TakeLine takeLine_;
    TakeBlock takeBlock_;
    std::string line_;
    std::string block_;
    long stars_ = 0;
};

// Puts a tap between std::cout and its buffer for the rest of the run.
void tapStandardOutput(StdoutTap::TakeLine takeLine, StdoutTap::TakeBlock takeBlock);

}  // namespace webpage

#endif
