#pragma once
// What a record's registration writes into: its fields, declared by member
// pointer, so the field's type is deduced and its default is the value in a
// newly constructed instance.

#include "engine/content/FieldCodec.hpp"
#include "engine/content/RecordInfo.hpp"

#include <string>
#include <type_traits>

namespace engine {

template <typename T>
class RecordDescriptor {
public:
    explicit RecordDescriptor(RecordInfo& info) : info_(info) {}

    /// Declares a configurable field. `member` may belong to a base class of T.
    template <typename M, typename C>
    void Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to this type or a base of it");
        static_assert(!std::is_function_v<M>, "use Action for methods");
        FieldInfo field;
        field.name = std::move(name);
        field.typeName = &FieldCodec<M>::TypeName;
        field.read = [member](void* record, const JsonValue& json, const FieldReader& reader) {
            FieldCodec<M>::Read(json, static_cast<T*>(record)->*member, reader);
        };
        field.write = [member](const void* record) {
            return FieldCodec<M>::Write(static_cast<const T*>(record)->*member);
        };
        if constexpr (content_detail::IsReference<M>::value) {
            field.unbound = [member](const void* record) {
                return content_detail::IsReference<M>::Unbound(static_cast<const T*>(record)->*member);
            };
        }
        info_.fields.push_back(std::move(field));
    }

    /// This type also has the fields (and, for components, the actions) of a
    /// registered base type B; content may set them under the same names.
    template <typename B>
    void Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        info_.base = std::type_index(typeid(B));
        info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    }

protected:
    RecordInfo& info_;
};

} // namespace engine
