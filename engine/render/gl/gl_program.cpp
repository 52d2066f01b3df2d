/*
 * Turns GLSL source into a linked GL program and looks up its uniforms. Program::build() puts the
 * same version line and defines before both stages, compiles each through compile() and links
 * them; a failure at any step leaves a prefixed log in the caller's string. uniform() remembers
 * locations by name until the next successful build.
 */
#include "engine/render/gl/gl_program.hpp"

#include <vector>

namespace eng::gl {

namespace {

std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    if (is_program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; one zeroed char
    // then still makes a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    if (is_program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                info_log(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string version_header(Api api) {
    if (api == Api::es)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump "
               "sampler2D;\n"
               "precision mediump sampler2DShadow;\n";
    return "#version 330 core\n";
}

Program::~Program() {
    if (id_ != 0)
        glDeleteProgram(id_);
}

bool Program::build(Api api, std::string_view vertex, std::string_view fragment, std::string& error,
                    std::string_view defines) {
    const std::string header = version_header(api) + std::string(defines);
    GLuint vs = compile(GL_VERTEX_SHADER, header + std::string(vertex), error);
    if (vs == 0)
        return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, header + std::string(fragment), error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + info_log(program, true);
        glDeleteProgram(program);
        return false;
    }
    // The old program goes only once the new one has linked, so a failed rebuild keeps it usable.
    // Its cached locations mean nothing to the new program.
    if (id_ != 0)
        glDeleteProgram(id_);
    id_ = program;
    uniforms_.clear();
    return true;
}

GLint Program::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end())
        return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    // A missing name is stored as -1 too, so GL is not asked again.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace eng::gl
