#include "session/session.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace session {

namespace {

using Json = nlohmann::json;

// A line's JSON, or why it is not JSON this format takes.
struct Parsed {
    Json value;
    bool duplicateKey = false;
};

// Builds a line's value as nlohmann's own reader would, but keeps what that
// reader loses: a key given twice, and whether a number that did not fit in
// 64 bits was written as an integer. The latter is kept as an infinity, a
// fraction or an exponent as NaN, so that no check mistakes either for an
// integer.
class Builder : public nlohmann::json_sax<Json> {
public:
    explicit Builder(Parsed& parsed) : parsed_(parsed) {}

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool value) override { return put(Json(value)); }
    bool number_integer(number_integer_t value) override { return put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
    bool number_float(number_float_t /*value*/, const string_t& text) override
    {
        const bool writtenWhole = text.find_first_of(".eE") == std::string::npos;
        if (!writtenWhole) {
            return put(Json(std::numeric_limits<double>::quiet_NaN()));
        }
        const double sign = text.front() == '-' ? -1.0 : 1.0;
        return put(Json(sign * std::numeric_limits<double>::infinity()));
    }
    bool string(string_t& value) override { return put(Json(std::move(value))); }
    bool binary(binary_t& value) override { return put(Json(std::move(value))); }
    bool start_object(std::size_t /*elements*/) override { return open(Json::object()); }
    bool key(string_t& value) override
    {
        if (stack_.back()->contains(value)) {
            parsed_.duplicateKey = true;
            return false;
        }
        key_ = std::move(value);
        return true;
    }
    bool end_object() override
    {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t /*elements*/) override { return open(Json::array()); }
    bool end_array() override
    {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                     const nlohmann::detail::exception& /*error*/) override
    {
        return false;
    }

private:
    // Puts value where the reader stands; returns where it went.
    Json* place(Json value)
    {
        if (stack_.empty()) {
            parsed_.value = std::move(value);
            return &parsed_.value;
        }
        Json& container = *stack_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Json& slot = container[key_];
        slot = std::move(value);
        return &slot;
    }
    bool put(Json value)
    {
        place(std::move(value));
        return true;
    }
    bool open(Json container)
    {
        stack_.push_back(place(std::move(container)));
        return true;
    }

    Parsed& parsed_;
    std::vector<Json*> stack_;
    std::string key_;
};

// A fault of the line being checked, thrown and turned into a Fault by read.
struct LineFault {
    std::string what;
};

std::string quoted(const char* name)
{
    return std::string("\"") + name + "\"";
}

[[noreturn]] void fail(std::string what)
{
    throw LineFault{std::move(what)};
}

const Json& field(const Json& object, const char* name, const std::string& prefix)
{
    const auto found = object.find(name);
    if (found == object.end()) {
        fail(prefix + quoted(name) + " missing");
    }
    return *found;
}

// The integer field name, which must lie within [low, high].
std::int64_t integer(const Json& object, const char* name, std::int64_t low, std::int64_t high,
                     const std::string& prefix = "")
{
    const Json& value = field(object, name, prefix);
    const std::string range =
        low == high ? " must be " + std::to_string(low)
                    : " must be from " + std::to_string(low) + " to " + std::to_string(high);
    if (value.is_number_float() && std::isinf(value.get<double>())) {
        fail(prefix + quoted(name) + range);
    }
    if (!value.is_number_integer()) {
        fail(prefix + quoted(name) + " must be an integer");
    }
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        fail(prefix + quoted(name) + range);
    }
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) {
        fail(prefix + quoted(name) + range);
    }
    return number;
}

int coordinate(const Json& object, const char* name)
{
    return static_cast<int>(integer(object, name, -kMaxCoordinate, kMaxCoordinate));
}

// The one character of a key, as the byte the keyboard callback gets.
unsigned char keyByte(const Json& object)
{
    const Json& value = field(object, "key", "");
    if (!value.is_string()) {
        fail("\"key\" must be a string");
    }
    // The reader has checked the UTF-8: one character up to U+00FF is one
    // byte below 0x80, or 0xC2 or 0xC3 and one continuation byte.
    const auto& text = value.get_ref<const std::string&>();
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.size() == 1 && byte(0) < 0x80) {
        return byte(0);
    }
    if (text.size() == 2 && (byte(0) == 0xC2 || byte(0) == 0xC3)) {
        return static_cast<unsigned char>(((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F));
    }
    fail("\"key\" must be one character from U+0000 to U+00FF");
}

Json parseLine(std::string_view line)
{
    // nlohmann's reader takes a NUL byte for the end of its input, while
    // JSON allows none outside a string and none raw within one.
    if (line.find('\0') != std::string_view::npos) {
        fail("not JSON");
    }
    Parsed parsed;
    Builder builder(parsed);
    const bool whole = Json::sax_parse(line.begin(), line.end(), &builder);
    if (parsed.duplicateKey) {
        fail("a key given twice in one object");
    }
    if (!whole) {
        fail("not JSON");
    }
    if (!parsed.value.is_object()) {
        fail("not a JSON object");
    }
    return std::move(parsed.value);
}

void checkHeader(const Json& header)
{
    const std::string prefix = "header: ";
    const Json& format = field(header, "format", prefix);
    if (!format.is_string() || format.get_ref<const std::string&>() != kFormat) {
        fail(prefix + "\"format\" must be \"" + kFormat + "\"");
    }
    integer(header, "version", kVersion, kVersion, prefix);
    const Json& window = field(header, "window", prefix);
    const auto is = [](const Json& value, int size) {
        return value.is_number_integer() && value.get<std::int64_t>() == size;
    };
    if (!window.is_array() || window.size() != 2 || !is(window[0], kWindowWidth) ||
        !is(window[1], kWindowHeight)) {
        fail(prefix + "\"window\" must be [" + std::to_string(kWindowWidth) + "," +
             std::to_string(kWindowHeight) + "]");
    }
}

struct TypeName {
    const char* name;
    Type type;
};

constexpr TypeName kTypes[] = {{"move", Type::Move},
                               {"key", Type::Key},
                               {"orbit", Type::Orbit},
                               {"press", Type::Press},
                               {"release", Type::Release}};

const char* nameOf(Type type)
{
    const auto* entry = std::find_if(std::begin(kTypes), std::end(kTypes),
                                     [type](const TypeName& known) { return known.type == type; });
    return entry == std::end(kTypes) ? "" : entry->name;
}

Event checkEvent(const Json& line, std::int64_t previousTime)
{
    Event event;
    event.t = integer(line, "t", 0, kMaxTime);
    if (event.t < previousTime) {
        fail("\"t\" goes back: " + std::to_string(event.t) + " after " +
             std::to_string(previousTime));
    }
    const Json& type = field(line, "type", "");
    if (!type.is_string()) {
        fail("\"type\" must be a string");
    }
    const auto& name = type.get_ref<const std::string&>();
    const auto known = std::find_if(std::begin(kTypes), std::end(kTypes),
                                    [&name](const TypeName& entry) { return name == entry.name; });
    if (known == std::end(kTypes)) {
        fail("\"type\" must be move, key, orbit, press or release");
    }
    event.type = known->type;
    switch (event.type) {
    case Type::Move:
        event.x = coordinate(line, "x");
        event.y = coordinate(line, "y");
        break;
    case Type::Key: event.key = keyByte(line); break;
    case Type::Orbit:
        event.steps = static_cast<int>(integer(line, "steps", 1, kMaxOrbitSteps));
        break;
    case Type::Press:
    case Type::Release:
        event.button = static_cast<int>(integer(line, "button", 0, kMaxButton));
        event.x = coordinate(line, "x");
        event.y = coordinate(line, "y");
        break;
    }
    return event;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool Event::operator==(const Event& other) const
{
    return t == other.t && type == other.type && x == other.x && y == other.y && key == other.key &&
           steps == other.steps && button == other.button;
}

Reading read(const std::string& bytes)
{
    Reading reading;
    if (bytes.size() > kMaxFileBytes) {
        const auto lineEnds = std::count(bytes.begin(), bytes.begin() + kMaxFileBytes, '\n');
        reading.fault = Fault{static_cast<std::size_t>(lineEnds) + 1,
                              "the file passes " + std::to_string(kMaxFileBytes) + " bytes"};
        return reading;
    }
    if (bytes.empty()) {
        reading.fault = Fault{1, "no header: the file is empty"};
        return reading;
    }
    const std::string_view all(bytes);
    std::size_t number = 0;
    std::int64_t previousTime = 0;
    for (std::size_t start = 0; start < all.size();) {
        ++number;
        const std::size_t end = std::min(all.find('\n', start), all.size());
        std::string_view line = all.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        try {
            if (line.size() > kMaxLineBytes) {
                fail("longer than " + std::to_string(kMaxLineBytes) + " bytes");
            }
            if (line.empty()) {
                fail("blank line");
            }
            if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
                fail("a byte-order mark");
            }
            const Json value = parseLine(line);
            if (number == 1) {
                checkHeader(value);
            } else {
                reading.events.push_back(checkEvent(value, previousTime));
                previousTime = reading.events.back().t;
            }
        } catch (const LineFault& fault) {
            reading.events.clear();
            reading.fault = Fault{number, fault.what};
            return reading;
        }
    }
    return reading;
}

std::string fileBytes(const std::string& path)
{
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                                  &std::fclose);
    if (!file) {
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    }
    std::string bytes(kMaxFileBytes + 1, '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get()) != 0) {
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    }
    bytes.resize(got);
    return bytes;
}

std::string headerLine()
{
    nlohmann::ordered_json header;
    header["format"] = kFormat;
    header["version"] = kVersion;
    header["window"] = {kWindowWidth, kWindowHeight};
    return header.dump();
}

std::string eventLine(const Event& event)
{
    nlohmann::ordered_json line;
    line["t"] = event.t;
    line["type"] = nameOf(event.type);
    switch (event.type) {
    case Type::Move:
        line["x"] = event.x;
        line["y"] = event.y;
        break;
    case Type::Key:
        // The byte as the character of that code point; dumped as ASCII, so
        // that a control or a byte above 127 is written \u00XX.
        if (event.key < 0x80) {
            line["key"] = std::string(1, static_cast<char>(event.key));
        } else {
            line["key"] = std::string{static_cast<char>(0xC0 | (event.key >> 6)),
                                      static_cast<char>(0x80 | (event.key & 0x3F))};
        }
        break;
    case Type::Orbit: line["steps"] = event.steps; break;
    case Type::Press:
    case Type::Release:
        line["button"] = event.button;
        line["x"] = event.x;
        line["y"] = event.y;
        break;
    }
    return line.dump(-1, ' ', true);
}

}  // namespace session
