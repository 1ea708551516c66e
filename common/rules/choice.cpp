#include "choice.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rules {

namespace {

double toDegrees(double radians)
{
    return radians * 180.0 / M_PI;
}

double toRadians(double degrees)
{
    return degrees * M_PI / 180.0;
}

bool inRange(const Param& p, double value)
{
    const bool aboveLeast = p.leastExcluded ? value > p.least : value >= p.least;
    return aboveLeast && value <= p.most;
}

// A number as a person writes one: digits with at most one point and an
// optional sign; no exponent, no hexadecimal, no infinity.
bool plainNumber(const std::string& text, double& value)
{
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digits) {
        return false;
    }
    value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value);
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The value in radians of "8.1", "8.1deg" or "0.14rad"; false when malformed.
bool angleValue(const std::string& text, double& radians)
{
    double number = 0.0;
    if (endsWith(text, "rad")) {
        if (!plainNumber(text.substr(0, text.size() - 3), number)) {
            return false;
        }
        radians = number;
        return true;
    }
    const std::string digits = endsWith(text, "deg") ? text.substr(0, text.size() - 3) : text;
    if (!plainNumber(digits, number)) {
        return false;
    }
    radians = toRadians(number);
    return true;
}

int paramIndex(const Rule& rule, const std::string& name)
{
    for (std::size_t i = 0; i < rule.params.size(); ++i) {
        if (name == rule.params[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Reading refusal(const Rule& rule, const std::string& what)
{
    return {false, defaultsOf(rule), std::string(rule.name) + ": " + what + "; " + takes(rule)};
}

}  // namespace

Choice defaultsOf(const Rule& rule)
{
    Choice choice{&rule, {}};
    for (std::size_t i = 0; i < rule.params.size(); ++i) {
        choice.values[i] = rule.params[i].defaultValue;
    }
    return choice;
}

Choice programChoice()
{
    return defaultsOf(program());
}

bool operator==(const Choice& a, const Choice& b)
{
    return a.rule == b.rule && a.values == b.values;
}

bool operator!=(const Choice& a, const Choice& b)
{
    return !(a == b);
}

std::string degreesText(double radians)
{
    char text[64];
    if (std::snprintf(text, sizeof text, "%.2f", toDegrees(radians)) <= 0) {
        return "?";
    }
    std::string written = text;
    while (written.back() == '0') {
        written.pop_back();
    }
    if (written.back() == '.') {
        written.pop_back();
    }
    return written == "-0" ? "0" : written;
}

std::string rangeText(const Param& p)
{
    return std::string(p.leastExcluded ? "above " : "") + degreesText(p.least) +
           (p.leastExcluded ? " up to " : " to ") + degreesText(p.most) + " deg, default " +
           degreesText(p.defaultValue);
}

std::string takes(const Rule& rule)
{
    std::string text = std::string(rule.name) + " takes ";
    for (std::size_t i = 0; i < rule.params.size(); ++i) {
        if (i > 0) {
            text += i + 1 == rule.params.size() ? " and " : ", ";
        }
        text += std::string(rule.params[i].name) + " (" + rangeText(rule.params[i]) + ")";
    }
    return text;
}

Reading readChoice(const std::string& text)
{
    const std::size_t colon = text.find(':');
    const std::string name = text.substr(0, colon);
    const Rule* rule = find(name);
    if (rule == nullptr) {
        return {false, programChoice(),
                (name.empty() ? std::string("no rule named") : "no rule " + name) +
                    "; the rules are " + names(", ")};
    }
    Choice choice = defaultsOf(*rule);
    if (colon == std::string::npos) {
        return {true, choice, ""};
    }
    const std::string list = text.substr(colon + 1);
    if (list.empty()) {
        return refusal(*rule, "no parameter after ':'");
    }
    bool given[kMaxParams] = {};
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, comma - start);
        const std::size_t equals = item.find('=');
        const std::string param = item.substr(0, equals);
        if (param.empty()) {
            return refusal(*rule, "a parameter without a name in '" + list + "'");
        }
        const int index = paramIndex(*rule, param);
        if (index < 0) {
            return refusal(*rule, "no parameter " + param);
        }
        const Param& p = rule->params[static_cast<std::size_t>(index)];
        if (given[index]) {
            return refusal(*rule, param + " given twice");
        }
        given[index] = true;
        if (equals == std::string::npos || equals + 1 == item.size()) {
            return refusal(*rule, param + " has no value");
        }
        const std::string valueText = item.substr(equals + 1);
        double value = 0.0;
        if (!angleValue(valueText, value)) {
            std::string what = param;
            what += "=" + valueText + " is not an angle (a number, deg or rad)";
            return refusal(*rule, what);
        }
        if (!inRange(p, value)) {
            std::string what = param;
            what += "=" + valueText + " is out of range";
            return refusal(*rule, what);
        }
        choice.values[static_cast<std::size_t>(index)] = value;
        start = comma + 1;
    }
    return {true, choice, ""};
}

Choice parseChoice(const std::string& text)
{
    const Reading reading = readChoice(text);
    if (!reading.read) {
        throw RuleError(reading.refused);
    }
    return reading.choice;
}

std::string spelling(const Choice& choice)
{
    std::string text = choice.rule->name;
    const char* separator = ":";
    for (std::size_t i = 0; i < choice.rule->params.size(); ++i) {
        const Param& p = choice.rule->params[i];
        if (choice.values[i] != p.defaultValue) {
            text += separator + std::string(p.name) + "=" + degreesText(choice.values[i]) + "deg";
            separator = ",";
        }
    }
    return text;
}

MoveCommand decide(const Choice& choice, const ScreenAxes& axes, const Eye& eye, double motionX,
                   double motionY)
{
    return choice.rule->decide(axes, eye, choice.values, motionX, motionY);
}

std::function<MoveCommand(const ScreenAxes&, double, double)> bound(const Choice& choice,
                                                                    const Eye& eye)
{
    return [choice, eye](const ScreenAxes& axes, double motionX, double motionY) {
        return decide(choice, axes, eye, motionX, motionY);
    };
}

}  // namespace rules
