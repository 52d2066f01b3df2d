/*
 * Holds two process-wide tables keyed by class name, one of class descriptions and one of creator
 * functions, and the tools that fill and use a description. add_op() stores each operation with
 * the hash of its name, which find_operation() compares before the name itself. The convert_arg()
 * overloads fit a loosely typed message argument to a parameter type; they return whether it
 * fitted, not the value, and leave the output untouched when it did not.
 */
#include "engine/core/class_info.hpp"

#include <algorithm>
#include <map>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {

// The table is built on the first call, so classes can register during static initialisation
// whatever the order of the source files. std::less<> lets a string_view be looked up without
// building a string.
std::map<std::string, const ClassInfo*, std::less<>>& class_registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> r;
    return r;
}

std::map<std::string, ComponentCreator, std::less<>>& creators() {
    static std::map<std::string, ComponentCreator, std::less<>> c;
    return c;
}

}  // namespace

std::uint64_t name_hash(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Read as unsigned char, so bytes above 127 are not sign-extended into the upper bits of the
    // hash.
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

const OperationInfo* ClassInfo::find_operation(std::string_view op, std::uint64_t hash) const {
    // The hash must come from name_hash(op). It is only a quick filter: the name is compared too,
    // so two names with one hash are not confused. The result points into the vector and may
    // dangle once another operation is added.
    for (const OperationInfo& o : operations)
        if (o.hash == hash && o.name == op)
            return &o;
    return nullptr;
}

const FieldInfo* ClassInfo::find_field(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field)
            return &f;
    return nullptr;
}

const ClassInfo* ClassInfo::by_name(std::string_view name) {
    auto& r = class_registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

void ClassInfo::remember(const ClassInfo& info) {
    // Stores the address, not a copy, so the info must outlive every lookup. Registering a name
    // again replaces the earlier entry.
    class_registry()[info.name] = &info;
}

void ClassInfo::make_creatable(const ClassInfo& info, ComponentCreator create) {
    // Kept apart from the class table, so a class can be known by name and still have no creator;
    // creator() then returns null.
    creators()[info.name] = create;
}

ComponentCreator ClassInfo::creator(std::string_view name) {
    auto it = creators().find(name);
    return it == creators().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassInfo::all() {
    std::vector<const ClassInfo*> out;
    // The map is sorted, so the list comes out in name order, not in order of registration.
    for (const auto& [name, info] : class_registry())
        out.push_back(info);
    return out;
}

void ClassDescriber::add_op(std::string_view name, bool takes_argument,
                            std::function<bool(Component&, const MessageArg&)> call) {
    std::uint64_t hash = name_hash(name);
    // A derived class that names an operation again replaces the base's.
    auto it =
        std::find_if(info_.operations.begin(), info_.operations.end(),
                     [&](const OperationInfo& o) { return o.hash == hash && o.name == name; });
    OperationInfo op{std::string(name), hash, takes_argument, std::move(call)};
    // Replacing in place keeps the operation's position in the list and leaves one entry per name.
    if (it != info_.operations.end()) {
        *it = std::move(op);
    } else {
        info_.operations.push_back(std::move(op));
    }
}

bool convert_arg(const MessageArg& arg, bool& out) {
    // The comma makes this return true even when the value assigned is false; the overloads below
    // do the same.
    if (auto* b = std::get_if<bool>(&arg))
        return out = *b, true;
    if (auto* i = std::get_if<int>(&arg))
        return out = *i != 0, true;
    return false;
}

bool convert_arg(const MessageArg& arg, int& out) {
    if (auto* i = std::get_if<int>(&arg))
        return out = *i, true;
    if (auto* b = std::get_if<bool>(&arg))
        return out = *b ? 1 : 0, true;
    // The cast drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    if (auto* f = std::get_if<float>(&arg))
        return out = static_cast<int>(*f), true;
    return false;
}

bool convert_arg(const MessageArg& arg, float& out) {
    if (auto* f = std::get_if<float>(&arg))
        return out = *f, true;
    if (auto* i = std::get_if<int>(&arg))
        return out = static_cast<float>(*i), true;
    return false;
}

bool convert_arg(const MessageArg& arg, std::string& out) {
    if (auto* s = std::get_if<std::string>(&arg))
        return out = *s, true;
    return false;
}

bool convert_arg(const MessageArg& arg, GameObject*& out) {
    if (auto* o = std::get_if<GameObject*>(&arg))
        return out = *o, true;
    // An empty argument means no object and counts as a fit, so the operation is given null and
    // must cope with it.
    if (std::holds_alternative<std::monostate>(arg))
        return out = nullptr, true;
    return false;
}

bool convert_arg(const MessageArg& arg, MessageArg& out) {
    // Takes the argument as it is, whatever it holds, for operations that sort out the type
    // themselves.
    out = arg;
    return true;
}

bool convert_arg(const MessageArg& arg, DamageInfo& out) {
    if (auto* d = std::get_if<DamageInfo>(&arg))
        return out = *d, true;
    // A bare float becomes the amount, with the other fields at their defaults. An int does not
    // fit here, unlike in the float overload.
    if (auto* f = std::get_if<float>(&arg)) {
        out = DamageInfo{};
        out.amount = *f;
        return true;
    }
    return false;
}

void report_bad_argument(const Component& c, std::string_view op) {
    log::errorf(
        "Failed to call function {} of class {}: the argument does not fit its parameter "
        "(object {})",
        op, c.class_info().name, c.game_object().name());
}

}  // namespace eng
