#ifndef AXISDRAG_TESTS_COUT_CAPTURE_H
#define AXISDRAG_TESTS_COUT_CAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

// Sends everything written to std::cout into a string for as long as it
// lives; the console stream gets its own buffer back afterwards.
class CoutCapture {
public:
    CoutCapture() : saved_(std::cout.rdbuf(captured_.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(saved_); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;
    CoutCapture(CoutCapture&&) = delete;
    CoutCapture& operator=(CoutCapture&&) = delete;

    // What was printed since the last call.
    std::string take()
    {
        std::string text = captured_.str();
        captured_.str("");
        return text;
    }

private:
    std::ostringstream captured_;
    std::streambuf* saved_;
};

#endif
