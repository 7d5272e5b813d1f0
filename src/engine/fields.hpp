#pragma once
// Listing an object's own fields by name: the trace, the debug overlay and the
// tests read and write fields through this, so each class names its fields once.
#include <string>
#include <string_view>

namespace qv {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, double& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
};

// Something whose fields can be listed.
class HasFields {
public:
    virtual ~HasFields() = default;
    virtual void list_fields(FieldVisitor&) {}
};

// Reads one named field as a number; false when there is no such numeric field.
bool read_number_field(HasFields& obj, std::string_view name, double& out);
// Writes one named numeric field; false when there is no such field.
bool write_number_field(HasFields& obj, std::string_view name, double value);

}  // namespace qv

// QV_FIELDS(a, b, c) inside a class defines list_fields() naming a, b and c.
#define QV_FIELD_VISIT_(v, f) v.field(#f, f);
#define QV_FE_1(v, a) QV_FIELD_VISIT_(v, a)
#define QV_FE_2(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_1(v, __VA_ARGS__)
#define QV_FE_3(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_2(v, __VA_ARGS__)
#define QV_FE_4(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_3(v, __VA_ARGS__)
#define QV_FE_5(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_4(v, __VA_ARGS__)
#define QV_FE_6(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_5(v, __VA_ARGS__)
#define QV_FE_7(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_6(v, __VA_ARGS__)
#define QV_FE_8(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_7(v, __VA_ARGS__)
#define QV_FE_9(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_8(v, __VA_ARGS__)
#define QV_FE_10(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_9(v, __VA_ARGS__)
#define QV_FE_11(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_10(v, __VA_ARGS__)
#define QV_FE_12(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_11(v, __VA_ARGS__)
#define QV_FE_13(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_12(v, __VA_ARGS__)
#define QV_FE_14(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_13(v, __VA_ARGS__)
#define QV_FE_15(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_14(v, __VA_ARGS__)
#define QV_FE_16(v, a, ...) QV_FIELD_VISIT_(v, a) QV_FE_15(v, __VA_ARGS__)
#define QV_FE_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, N, ...) N
#define QV_FIELDS(...)                                                                                          \
    void list_fields(::qv::FieldVisitor& v) override {                                                          \
        QV_FE_PICK_(__VA_ARGS__, QV_FE_16, QV_FE_15, QV_FE_14, QV_FE_13, QV_FE_12, QV_FE_11, QV_FE_10, QV_FE_9, \
                    QV_FE_8, QV_FE_7, QV_FE_6, QV_FE_5, QV_FE_4, QV_FE_3, QV_FE_2, QV_FE_1)                     \
        (v, __VA_ARGS__)                                                                                        \
    }
