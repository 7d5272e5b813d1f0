/*
 * Reads or writes one field of an object by its name. A short-lived visitor goes through the
 * object's list_fields, which calls it back with a reference to each listed field, and the visitor
 * acts on the one whose name matches. String fields are ignored, so naming one counts as not
 * found.
 */
#include "fields.hpp"

namespace qv {

namespace {

class NumberReader : public FieldVisitor {
public:
    explicit NumberReader(std::string_view n) : name(n) {}
    void field(std::string_view n, double& v) override { take(n, v); }
    void field(std::string_view n, int& v) override { take(n, v); }
    void field(std::string_view, std::string&) override {}
    std::string_view name;
    bool found = false;
    double value = 0;

private:
    template <class T>
    void take(std::string_view n, T& v) {
        // The first match wins if a name is listed twice.
        if (!found && n == name) {
            found = true;
            value = static_cast<double>(v);
        }
    }
};

class NumberWriter : public FieldVisitor {
public:
    NumberWriter(std::string_view n, double v) : name(n), value(v) {}
    void field(std::string_view n, double& v) override { put(n, v); }
    void field(std::string_view n, int& v) override { put(n, v); }
    void field(std::string_view, std::string&) override {}
    std::string_view name;
    double value;
    bool found = false;

private:
    template <class T>
    void put(std::string_view n, T& v) {
        if (!found && n == name) {
            found = true;
            // An int field drops the fraction: 2.9 is stored as 2 and -2.9 as -2.
            v = static_cast<T>(value);
        }
    }
};

}  // namespace

bool read_number_field(HasFields& obj, std::string_view name, double& out) {
    NumberReader r(name);
    obj.list_fields(r);
    // Without a match, out keeps the caller's value.
    if (r.found) out = r.value;
    return r.found;
}

bool write_number_field(HasFields& obj, std::string_view name, double value) {
    NumberWriter w(name, value);
    obj.list_fields(w);
    return w.found;
}

}  // namespace qv
