// A shared library loaded by name when it is needed; plugin_api.h declares the entry points.
#pragma once

#include <QString>

#include <memory>

namespace zorvik {

class PluginLibrary {
public:
    PluginLibrary() = default;
    /// Loads the library of that name from the program folder. A missing or broken one leaves this unloaded.
    explicit PluginLibrary(const QString& fileName);

    bool IsLoaded() const { return FHandle != nullptr; }

    /// An entry point, valid while this object lives; null when the library is not loaded or lacks it.
    template <typename Function>
    Function* Resolve(const char* name) const
    {
        return reinterpret_cast<Function*>(Address(name));
    }

private:
    struct Unloader {
        void operator()(void* handle) const;
    };

    void* Address(const char* name) const;

    std::unique_ptr<void, Unloader> FHandle;
};

} // namespace zorvik
