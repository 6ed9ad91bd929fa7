#pragma once
// Describing a model's fields: include this in the model's .cpp file only.
//
//   QUV_MODEL_FIELDS(RoleModel) {
//       m.allOptional();
//       m.field("roleId", &RoleModel::roleId).json("userId").archive("userId").required();
//       m.field("gradebank", &RoleModel::gradebank).archive("kGradeBank").archiveWhenNil("0");
//       m.dataField("data", &AudioParams::data);  // byte data as Base64
//       m.yuanPrice("price", &CPModel::price);    // a price in yuan, read into whole fen
//   }
//
// A field may also be a member of a plain base class that several models
// share (a field set listed once by a function of its own header):
// m.field("msgId", &MessageFields::msgId) in a model deriving from it.
//
// Supported field types: bool, int32_t, uint32_t, int64_t, uint64_t, double,
// std::string, std::optional<std::string>, std::optional<bool>,
// std::optional<int64_t>, std::optional<double>, std::optional<platform::Date>, nlohmann::json,
// std::vector<std::string>, std::shared_ptr<M> and
// std::vector<std::shared_ptr<M>> for a model class M; std::string or
// std::optional<std::string> as byte data through dataField; a price
// (std::optional<Fen>, ReadyPrice) through yuanPrice, fenPrice and
// readyPrice; a count through countField.
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "data/Model.h"
#include "data/ModelInfo.h"
#include "data/SqlDatabase.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/KeyedArchiver.h"
#include "utilities/Fen.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

// How values of one C++ type map to JSON, archives and table columns.
template <class T, class Enable = void>
struct Codec;

// The members of a codec of one field type.
#define QUV_CODEC_MEMBERS(Type)                                                              \
    static bool isSet(const Type& value);                                                    \
    static bool fromJson(Type& value, const nlohmann::json& json, std::string& error);       \
    static nlohmann::json toJson(const Type& value);                                         \
    static void encode(const Type& value, platform::Encoder& coder, const std::string& key); \
    static void decode(Type& value, const platform::Decoder& coder, const std::string& key); \
    static const char* sqlType();                                                            \
    static nlohmann::json toColumn(const Type& value);                                       \
    static bool fromColumn(Type& value, const nlohmann::json& json);                         \
    static SqlValue toSqlValue(const Type& value);

#define QUV_DECLARE_CODEC(Type) \
    template <>                 \
    struct Codec<Type> {        \
        QUV_CODEC_MEMBERS(Type) \
    };

QUV_DECLARE_CODEC(bool)
QUV_DECLARE_CODEC(int32_t)
QUV_DECLARE_CODEC(uint32_t)
QUV_DECLARE_CODEC(int64_t)
QUV_DECLARE_CODEC(double)
// A number that may be absent, or given in a form that is no number: a
// JSON number, or a text that is a plain decimal number as a whole ("9.9",
// " -5 ", ".5"), reads as its value; any other text ("9.9元", "1e3", ""),
// and a boolean, reads as no value (the field is then empty, not 0).
QUV_DECLARE_CODEC(std::optional<double>)
QUV_DECLARE_CODEC(std::string)
QUV_DECLARE_CODEC(std::optional<std::string>)
QUV_DECLARE_CODEC(std::optional<platform::Date>)
QUV_DECLARE_CODEC(nlohmann::json)
QUV_DECLARE_CODEC(std::vector<std::string>)

// An unsigned 64-bit number is stored as the signed integer of the same 64
// bits (a value past the signed range is negative in its column), so that
// the database keeps it exactly and a lookup bound the same way finds it.
template <>
struct Codec<uint64_t> {
    static bool isSet(const uint64_t& value);
    static bool fromJson(uint64_t& value, const nlohmann::json& json, std::string& error);
    static nlohmann::json toJson(const uint64_t& value);
    static void encode(const uint64_t& value, platform::Encoder& coder, const std::string& key);
    static void decode(uint64_t& value, const platform::Decoder& coder, const std::string& key);
    static const char* sqlType();
    static nlohmann::json toColumn(const uint64_t& value);
    static bool fromColumn(uint64_t& value, const nlohmann::json& json);
    static SqlValue toSqlValue(const uint64_t& value);
    // What fromJson reads for the value a column holds (a row read by its
    // dictionary): the stored bits as the unsigned number; a real or digits
    // that older files hold read as the nearest unsigned number.
    static nlohmann::json jsonOfColumn(const nlohmann::json& column);
};

// Byte data held in a text, read and written as Base64.
struct BytesCodec {
    static bool isSet(const std::string& value);
    static bool fromJson(std::string& value, const nlohmann::json& json, std::string& error);
    static nlohmann::json toJson(const std::string& value);
    static void encode(const std::string& value, platform::Encoder& coder, const std::string& key);
    static void decode(std::string& value, const platform::Decoder& coder, const std::string& key);
    static const char* sqlType();
    static nlohmann::json toColumn(const std::string& value);
    static bool fromColumn(std::string& value, const nlohmann::json& json);
};
struct OptionalBytesCodec {
    static bool isSet(const std::optional<std::string>& value);
    static bool fromJson(std::optional<std::string>& value, const nlohmann::json& json, std::string& error);
    static nlohmann::json toJson(const std::optional<std::string>& value);
    static void encode(const std::optional<std::string>& value, platform::Encoder& coder, const std::string& key);
    static void decode(std::optional<std::string>& value, const platform::Decoder& coder, const std::string& key);
    static const char* sqlType();
    static nlohmann::json toColumn(const std::optional<std::string>& value);
    static bool fromColumn(std::optional<std::string>& value, const nlohmann::json& json);
};

// A price read into whole fen once, in the unit the reply counts in: a
// JSON number, or a text that is a plain decimal number as a whole ("9.9",
// " 5 "), is the price when it is an amount of money that is not below
// zero nor absurd (utilities/MoneyReading.h); a boolean, any other text
// ("9.9元", "1e3", ""), a negative or an absurd amount is no known price
// (the field is then empty, never 0). Archives, columns and dictionaries
// keep it as a number in the reply's unit, an unknown one as null, so a
// stored form written before reads as it did.
#define QUV_DECLARE_READ_CODEC(Name, Type) \
    struct Name {                          \
        QUV_CODEC_MEMBERS(Type)            \
    };
QUV_DECLARE_READ_CODEC(YuanPriceCodec, std::optional<Fen>)
QUV_DECLARE_READ_CODEC(FenPriceCodec, std::optional<Fen>)
// A price in yuan that the reply may give ready to show: read as a yuan
// price where it is a number or a plain decimal text; any other text is
// kept as the server's words; a boolean is neither.
QUV_DECLARE_READ_CODEC(ReadyPriceCodec, ReadyPrice)
// A count the reply gives as a number or as a text that begins with one
// ("120分" counts 120): its whole value; none for a boolean, a text that
// does not begin with digits, a count below zero or beyond 32 bits.
QUV_DECLARE_READ_CODEC(CountCodec, std::optional<int64_t>)
#undef QUV_DECLARE_READ_CODEC

namespace detail {
// Whether a JSON value is a number, a boolean or a text.
bool isScalar(const nlohmann::json& value);
bool notScalar(std::string& error, const nlohmann::json& value);
// The error of a value that is not what the field takes (`expected`, "a
// number"); false.
bool notConvertible(std::string& error, const char* expected, const nlohmann::json& value);
}  // namespace detail

// A number or boolean that may be absent (nil), read with a JSON value conversion.
template <class T, T (*Convert)(const nlohmann::json&)>
struct OptionalScalarCodec {
    using Value = std::optional<T>;
    static bool isSet(const Value& value) { return value.has_value(); }
    static bool fromJson(Value& value, const nlohmann::json& json, std::string& error) {
        if (!detail::isScalar(json)) return detail::notScalar(error, json);
        value = Convert(json);
        return true;
    }
    static nlohmann::json toJson(const Value& value) { return value ? nlohmann::json(*value) : nlohmann::json(); }
    static void encode(const Value& value, platform::Encoder& coder, const std::string& key) {
        coder.encodeValue(toJson(value), key);
    }
    static void decode(Value& value, const platform::Decoder& coder, const std::string& key) {
        fromColumn(value, coder.decodeValue(key));
    }
    static const char* sqlType() { return "INTEGER"; }
    static nlohmann::json toColumn(const Value& value) {
        if (!value) return nullptr;
        return static_cast<int64_t>(*value);
    }
    static SqlValue toSqlValue(const Value& value) { return value ? SqlValue(*value) : SqlValue(); }
    static bool fromColumn(Value& value, const nlohmann::json& json) {
        value = detail::isScalar(json) ? Value(Convert(json)) : std::nullopt;
        return true;
    }
};

template <>
struct Codec<std::optional<bool>> : OptionalScalarCodec<bool, &JsonValue::boolValue> {};
template <>
struct Codec<std::optional<int64_t>> : OptionalScalarCodec<int64_t, &JsonValue::longLongValue> {};

namespace detail {
// The untyped halves of the nested-model codecs.
bool nestedFromJson(Model& model, const nlohmann::json& json, std::string& error);
nlohmann::json nestedToColumn(const nlohmann::json& dictionaryOrList);
std::optional<nlohmann::json> nestedFromColumn(const nlohmann::json& column);
}  // namespace detail

// A nested model.
template <class M>
struct Codec<std::shared_ptr<M>, std::enable_if_t<std::is_base_of_v<Model, M>>> {
    static bool isSet(const std::shared_ptr<M>& value) { return value != nullptr; }
    static bool fromJson(std::shared_ptr<M>& value, const nlohmann::json& json, std::string& error) {
        auto model = std::make_shared<M>();
        if (!detail::nestedFromJson(*model, json, error)) return false;
        value = std::move(model);
        return true;
    }
    static nlohmann::json toJson(const std::shared_ptr<M>& value) {
        return value ? value->toDictionary() : nlohmann::json();
    }
    static void encode(const std::shared_ptr<M>& value, platform::Encoder& coder, const std::string& key) {
        coder.encodeObject(value, key);
    }
    static void decode(std::shared_ptr<M>& value, const platform::Decoder& coder, const std::string& key) {
        value = coder.decodeObject<M>(key);
    }
    static bool equal(const std::shared_ptr<M>& a, const std::shared_ptr<M>& b) {
        if (!a || !b) return a == b;
        return a->isEqualToModel(*b);
    }
    static const char* sqlType() { return "TEXT"; }
    static nlohmann::json toColumn(const std::shared_ptr<M>& value) {
        return value ? detail::nestedToColumn(value->toDictionary()) : nlohmann::json();
    }
    static bool fromColumn(std::shared_ptr<M>& value, const nlohmann::json& json) {
        value = nullptr;
        auto parsed = detail::nestedFromColumn(json);
        if (!parsed) return json.is_null();
        std::string error;
        return fromJson(value, *parsed, error);
    }
};

// A list of models.
template <class M>
struct Codec<std::vector<std::shared_ptr<M>>, std::enable_if_t<std::is_base_of_v<Model, M>>> {
    using List = std::vector<std::shared_ptr<M>>;
    static bool isSet(const List&) { return true; }
    static bool fromJson(List& value, const nlohmann::json& json, std::string& error) {
        bool ok = false;
        List parsed = modelsFromArray<M>(json, &ok, &error);
        if (!ok) return false;
        value = std::move(parsed);
        return true;
    }
    static nlohmann::json toJson(const List& value) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& model : value) {
            if (model) out.push_back(model->toDictionary());
        }
        return out;
    }
    static void encode(const List& value, platform::Encoder& coder, const std::string& key) {
        coder.encodeObjects(value, key);
    }
    static void decode(List& value, const platform::Decoder& coder, const std::string& key) {
        value = coder.decodeObjects<M>(key);
    }
    static bool equal(const List& a, const List& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!Codec<std::shared_ptr<M>>::equal(a[i], b[i])) return false;
        }
        return true;
    }
    static const char* sqlType() { return "TEXT"; }
    static nlohmann::json toColumn(const List& value) { return detail::nestedToColumn(toJson(value)); }
    static bool fromColumn(List& value, const nlohmann::json& json) {
        value.clear();
        auto parsed = detail::nestedFromColumn(json);
        if (!parsed) return json.is_null();
        std::string error;
        return fromJson(value, *parsed, error);
    }
};

template <class C, class T, class K>
class MemberField final : public FieldOps {
public:
    explicit MemberField(T C::*member) : member_(member) {}

    bool isSet(const Model& model) const override { return K::isSet(get(model)); }
    bool fromJson(Model& model, const nlohmann::json& value, std::string& error) const override {
        return K::fromJson(get(model), value, error);
    }
    nlohmann::json toJson(const Model& model) const override { return K::toJson(get(model)); }
    void encode(const Model& model, platform::Encoder& coder, const std::string& key) const override {
        K::encode(get(model), coder, key);
    }
    void decode(Model& model, const platform::Decoder& coder, const std::string& key) const override {
        K::decode(get(model), coder, key);
    }
    bool equal(const Model& a, const Model& b) const override {
        if constexpr (requires { K::equal(get(a), get(b)); }) {
            return K::equal(get(a), get(b));
        } else {
            return get(a) == get(b);
        }
    }
    const char* sqlType() const override { return K::sqlType(); }
    nlohmann::json toColumn(const Model& model) const override { return K::toColumn(get(model)); }
    bool fromColumn(Model& model, const nlohmann::json& value) const override {
        return K::fromColumn(get(model), value);
    }
    SqlValue toSqlValue(const Model& model) const override {
        if constexpr (requires { K::toSqlValue(get(model)); }) {
            return K::toSqlValue(get(model));
        } else {
            return SqlValue::fromJson(K::toJson(get(model)));
        }
    }
    bool readsColumnDifferently() const override {
        return requires(const nlohmann::json& column) {
            K::jsonOfColumn(column);
        };
    }
    nlohmann::json jsonOfColumn(const nlohmann::json& column) const override {
        if constexpr (requires { K::jsonOfColumn(column); }) {
            return K::jsonOfColumn(column);
        } else {
            return column;
        }
    }

private:
    const T& get(const Model& model) const { return static_cast<const C&>(model).*member_; }
    T& get(Model& model) const { return static_cast<C&>(model).*member_; }
    T C::*member_;
};

// Sets the options of the field just declared.
class FieldRef {
public:
    FieldRef(ModelInfo& info, size_t index) : info_(info), index_(index) {}
    // The key in dictionaries (default: the field name).
    FieldRef& json(std::string key);
    FieldRef& optional();
    FieldRef& required();
    // Required, and a value that gives none (a date that gives no date)
    // fails the model as a missing one does: for a field a stored row is
    // read back by, so that what a reply yields reads back.
    FieldRef& requiredValue();
    // Never read from or written to dictionaries (still archived and stored).
    FieldRef& ignored();
    // The key in archives (default: the field name).
    FieldRef& archive(std::string key);
    FieldRef& notArchived();
    // An empty or absent value is left out of the archive.
    FieldRef& archiveOnlyWhenNotEmpty();
    // An absent text is archived as this text.
    FieldRef& archiveWhenNil(std::string text);
    FieldRef& notColumn();

private:
    FieldInfo& field() { return info_.mutableFields()[index_]; }
    ModelInfo& info_;
    size_t index_;
};

template <class C>
class ModelBuilder {
public:
    explicit ModelBuilder(ModelInfo& info) : info_(info) {}

    template <class T>
    FieldRef field(const char* name, T C::*member) {
        return add(name, std::make_shared<MemberField<C, T, Codec<T>>>(member));
    }
    // A member of a base that is no model itself: a field set that several
    // models share (messages/MessageFields.h).
    template <class B, class T>
    requires(std::is_base_of_v<B, C> && !std::is_same_v<B, C> && !std::is_base_of_v<Model, B>) FieldRef
        field(const char* name, T B::*member) {
        return field<T>(name, static_cast<T C::*>(member));
    }
    FieldRef dataField(const char* name, std::string C::*member) {
        return add(name, std::make_shared<MemberField<C, std::string, BytesCodec>>(member));
    }
    FieldRef dataField(const char* name, std::optional<std::string> C::*member) {
        return add(name, std::make_shared<MemberField<C, std::optional<std::string>, OptionalBytesCodec>>(member));
    }
    // A price in yuan, a price in fen, a price given ready to show (in
    // yuan), read into whole fen; a count (see the codecs above).
    FieldRef yuanPrice(const char* name, std::optional<Fen> C::*member) {
        return add(name, std::make_shared<MemberField<C, std::optional<Fen>, YuanPriceCodec>>(member));
    }
    FieldRef fenPrice(const char* name, std::optional<Fen> C::*member) {
        return add(name, std::make_shared<MemberField<C, std::optional<Fen>, FenPriceCodec>>(member));
    }
    FieldRef readyPrice(const char* name, ReadyPrice C::*member) {
        return add(name, std::make_shared<MemberField<C, ReadyPrice, ReadyPriceCodec>>(member));
    }
    FieldRef countField(const char* name, std::optional<int64_t> C::*member) {
        return add(name, std::make_shared<MemberField<C, std::optional<int64_t>, CountCodec>>(member));
    }
    // Every field, inherited ones and those declared after this call, is
    // optional unless marked required.
    void allOptional() {
        optionalByDefault_ = true;
        for (auto& f : info_.mutableFields()) f.optional = true;
    }
    // A class-level key mapper; the most derived class's mapper is asked first.
    void keyMapper(KeyMapper mapper) { info_.addKeyMapper(std::move(mapper)); }
    // An inherited field, to change its options in this class only (a
    // subclass whose optional fields differ from its base's).
    FieldRef inherited(const char* name) {
        auto& fields = info_.mutableFields();
        for (size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].name == name) return FieldRef(info_, i);
        }
        throw std::logic_error(std::string("no inherited field ") + name);
    }

    using Describe = void (*)(ModelBuilder<C>&);
    static ModelInfo build(const char* className, const ModelInfo& base, Describe describe) {
        ModelInfo info(className, &base);
        ModelBuilder<C> builder(info);
        describe(builder);
        // A class (or a base between it and Model) that overrides
        // toDictionary names its own member here.
        info.finishFields(!std::is_same_v<decltype(&C::toDictionary), nlohmann::json (Model::*)() const>);
        return info;
    }

private:
    FieldRef add(const char* name, std::shared_ptr<const FieldOps> ops) {
        FieldInfo f;
        f.name = name;
        f.jsonKey = name;
        f.archiveKey = name;
        f.optional = optionalByDefault_;
        f.ops = std::move(ops);
        info_.mutableFields().push_back(std::move(f));
        return FieldRef(info_, info_.mutableFields().size() - 1);
    }

    ModelInfo& info_;
    bool optionalByDefault_ = false;
};

}  // namespace quv

// Describes the fields of a model class declared with QUV_MODEL; the body
// that follows receives the builder as `m`.
#define QUV_MODEL_FIELDS(Class)                                                                               \
    static void quvDescribeFields_##Class(::quv::ModelBuilder<Class>& m);                                     \
    const ::quv::ModelInfo& Class::classInfo() {                                                              \
        static const ::quv::ModelInfo info =                                                                  \
            ::quv::ModelBuilder<Class>::build(#Class, Class::Super::classInfo(), &quvDescribeFields_##Class); \
        return info;                                                                                          \
    }                                                                                                         \
    static void quvDescribeFields_##Class([[maybe_unused]] ::quv::ModelBuilder<Class>& m)
