#pragma once
// A linked GLSL program built from one shader dialect: the same sources compile as OpenGL 3.3
// core and OpenGL ES 3.0; only the version line (and the ES precision line) differ.
#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>

namespace eng::gl {

enum class Api { desktop, es };

// "#version 330 core" or "#version 300 es" with default precisions.
std::string version_header(Api api);

class Program {
  public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; on failure returns false with the driver's log in `error`.
    // `defines` ("#define X\n" lines) go after the version line of both stages.
    bool build(Api api, std::string_view vertex, std::string_view fragment, std::string& error,
               std::string_view defines = {});
    bool valid() const { return id_ != 0; }
    void use() const { glUseProgram(id_); }
    // -1 when the program has no such active uniform.
    GLint uniform(const char* name);

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace eng::gl
