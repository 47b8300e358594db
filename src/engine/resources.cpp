/*
 * Builds file paths under one process-wide content root and reads whole files from them. The root
 * is looked up on each call, so SetRoot affects only later loads.
 */
#include "engine/resources.h"

#include <fstream>
#include <sstream>

#ifndef BOROUGHS_CONTENT_DIR
#define BOROUGHS_CONTENT_DIR "content"
#endif

namespace engine {
namespace {
std::string& RootRef() {
    static std::string root = BOROUGHS_CONTENT_DIR;
    return root;
}
}  // namespace

void Resources::SetRoot(const std::string& contentDir) { RootRef() = contentDir; }
const std::string& Resources::Root() { return RootRef(); }

std::string Resources::PathOf(const std::string& resourcePath, const std::string& ext) {
    return RootRef() + "/" + resourcePath + ext;
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath,
                                               const std::string& ext) {
    std::ifstream in(PathOf(resourcePath, ext), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets failbit on ss, not badbit on in, so it yields an empty string rather than
    // nullopt.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace engine
