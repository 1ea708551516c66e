#ifndef AXISDRAG_COUT_REDIRECT_H
#define AXISDRAG_COUT_REDIRECT_H

// Points std::cout away from the console for as long as it lives: into a
// string, for a caller that reads what was printed, or nowhere, for one that
// calls code which prints as it goes. std::cout gets its own buffer back
// afterwards. Only what goes through std::cout is redirected, not file
// descriptor 1. Needs no X, so code built for a web page can use it too.

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

class CoutRedirect {
public:
    enum class Into { Text, Nowhere };

    explicit CoutRedirect(Into into)
        : saved_(std::cout.rdbuf(into == Into::Text ? text_.rdbuf()
                                                    : static_cast<std::streambuf*>(&nowhere_)))
    {}
    ~CoutRedirect() { std::cout.rdbuf(saved_); }
    CoutRedirect(const CoutRedirect&) = delete;
    CoutRedirect& operator=(const CoutRedirect&) = delete;
    CoutRedirect(CoutRedirect&&) = delete;
    CoutRedirect& operator=(CoutRedirect&&) = delete;

    // What was printed since the last call; always empty into nowhere.
    std::string take()
    {
        std::string text = text_.str();
        text_.str("");
        return text;
    }

private:
    // Takes every character and keeps none.
    class NullBuffer : public std::streambuf {
    protected:
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char* /*text*/, std::streamsize count) override
        {
            return count;
        }
    };

    std::ostringstream text_;
    NullBuffer nowhere_;
    std::streambuf* saved_;
};

#endif
