#pragma once
// Each component class describes itself once: its named operations (for messages, delayed calls by
// name, animation events, control bindings and the driver) and its fields (for the inspector).
//
//   static void describe(eng::ClassDescriber& d) {
//       Base::describe(d);                       // keep the base class's names
//       d.op("TaskComplete", &Me::TaskComplete);
//       d.field("Coins", &Me::Coins);
//   }
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/message_arg.hpp"

namespace eng {

class Component;
class GameObject;

std::uint64_t name_hash(std::string_view name);

struct OperationInfo {
    std::string name;
    std::uint64_t hash = 0;
    bool takes_argument = false;
    // Returns false (after logging) when the argument cannot be given to the operation.
    std::function<bool(Component&, const MessageArg&)> call;
};

struct FieldInfo {
    std::string name;
    std::function<nlohmann::json(const Component&)> get;
    // Returns an error text, empty on success.
    std::function<std::string(Component&, const nlohmann::json&)> set;
};

// Adds a component of one class to an object (for files that name their components' classes).
using ComponentCreator = Component* (*)(GameObject&);

struct ClassInfo {
    std::string name;
    int execution_order = 0;
    std::vector<OperationInfo> operations;
    std::vector<FieldInfo> fields;

    const OperationInfo* find_operation(std::string_view op) const {
        return find_operation(op, name_hash(op));
    }
    const OperationInfo* find_operation(std::string_view op, std::uint64_t hash) const;
    const FieldInfo* find_field(std::string_view field) const;

    // Every class described so far, by name (for the driver's lookups by type name).
    static const ClassInfo* by_name(std::string_view name);
    static void remember(const ClassInfo& info);

    // Classes that data may create by name (see register_component_type in game_object.hpp).
    static void make_creatable(const ClassInfo& info, ComponentCreator create);
    // The creator of a class registered so, or null.
    static ComponentCreator creator(std::string_view name);
    // Every class described so far, in name order.
    static std::vector<const ClassInfo*> all();
};

// Converts a message argument for an operation parameter; false when it does not fit.
bool convert_arg(const MessageArg& arg, bool& out);
bool convert_arg(const MessageArg& arg, int& out);
bool convert_arg(const MessageArg& arg, float& out);
bool convert_arg(const MessageArg& arg, std::string& out);
bool convert_arg(const MessageArg& arg, GameObject*& out);
bool convert_arg(const MessageArg& arg, DamageInfo& out);
// An operation taking the argument as it comes, for operations whose argument is optional.
bool convert_arg(const MessageArg& arg, MessageArg& out);
void report_bad_argument(const Component& c, std::string_view op);

template <class T>
struct FieldCodec;  // to_json / from_json for described field types (field_codec.hpp)

class ClassDescriber {
  public:
    explicit ClassDescriber(ClassInfo& info) : info_(info) {}

    template <class U>
    void op(std::string_view name, void (U::*fn)()) {
        add_op(name, false, [fn](Component& c, const MessageArg&) {
            (static_cast<U&>(c).*fn)();
            return true;
        });
    }
    template <class U, class A>
    void op(std::string_view name, void (U::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        add_op(name, true, [fn, op_name = std::string(name)](Component& c, const MessageArg& arg) {
            Plain value{};
            if (!convert_arg(arg, value)) {
                report_bad_argument(c, op_name);
                return false;
            }
            (static_cast<U&>(c).*fn)(value);
            return true;
        });
    }

    // A field read and written through a member.
    template <class U, class F>
    void field(std::string_view name, F U::*member) {
        info_.fields.push_back(
            FieldInfo{std::string(name),
                      [member](const Component& c) {
                          return FieldCodec<F>::to_json(static_cast<const U&>(c).*member);
                      },
                      [member](Component& c, const nlohmann::json& j) {
                          return FieldCodec<F>::from_json(j, static_cast<U&>(c).*member);
                      }});
    }
    // A field read and written through accessors (e.g. a clamped value).
    template <class F, class S, class U>
    void property(std::string_view name, F (U::*get_fn)() const, void (U::*set_fn)(S)) {
        using Plain = std::remove_cvref_t<F>;
        info_.fields.push_back(FieldInfo{std::string(name),
                                         [get_fn](const Component& c) {
                                             return FieldCodec<Plain>::to_json(
                                                 (static_cast<const U&>(c).*get_fn)());
                                         },
                                         [set_fn](Component& c, const nlohmann::json& j) {
                                             Plain v{};
                                             std::string err = FieldCodec<Plain>::from_json(j, v);
                                             if (err.empty())
                                                 (static_cast<U&>(c).*set_fn)(v);
                                             return err;
                                         }});
    }
    // A read-only field.
    template <class F, class U>
    void readonly(std::string_view name, F (U::*get_fn)() const) {
        using Plain = std::remove_cvref_t<F>;
        info_.fields.push_back(
            FieldInfo{std::string(name),
                      [get_fn](const Component& c) {
                          return FieldCodec<Plain>::to_json((static_cast<const U&>(c).*get_fn)());
                      },
                      [n = std::string(name)](Component&, const nlohmann::json&) {
                          return "field " + n + " is read-only";
                      }});
    }

  private:
    void add_op(std::string_view name, bool takes_argument,
                std::function<bool(Component&, const MessageArg&)> call);
    ClassInfo& info_;
};

template <class T>
concept Describable = requires(ClassDescriber& d) {
    T::describe(d);
};

// The description of class T, built on first use.
template <class T>
const ClassInfo& class_info_of() {
    static ClassInfo info;
    static const bool built = [] {
        info.name = std::string(T::type_name);
        info.execution_order = T::execution_order;
        if constexpr (Describable<T>) {
            ClassDescriber d(info);
            T::describe(d);
        }
        ClassInfo::remember(info);
        return true;
    }();
    (void)built;
    return info;
}

}  // namespace eng

// Declares a component class's name, checked to be declared by the class itself.
#define ENG_COMPONENT(Type)                              \
  public:                                                \
    static constexpr std::string_view type_name = #Type; \
    using eng_declared_type = Type;
