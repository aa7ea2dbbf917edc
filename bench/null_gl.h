/*
 * Entry points here come in two shapes. Those for state, uploads and draws test null_gl::enabled,
 * then either add one to null_gl::skipped and return, or forward; the others forward without
 * looking at the flag. Forwarding goes through HEXMARCH_NULL_GL_REAL, which finds the driver's
 * function with null_gl::real on the first forwarded call and keeps the pointer. Skipped calls
 * leave no trace in the driver, so after the flag is cleared it still holds the bindings, uniforms
 * and contents of the last forwarded calls, and the next real frame must set again whatever it
 * relies on.
 */
#pragma once
// A stand-in for the GL entry points the engine calls, for benchmarks that
// take the driver's time out of a frame: while null_gl::enabled is set,
// every call that would change GL state, upload or draw returns at once
// (counted in null_gl::skipped), so the frame costs only the engine's own
// work of culling, sorting and preparing its draws. Queries and the making
// of objects and programs still reach the driver, so the engine sees a
// working context; a frame drawn this way must not need new targets,
// buffers or programs (draw it once for real first).
//
// Included by exactly one source of a benchmark program: its definitions
// take the place of the library's for the engine linked into that program,
// and forward to the library's own (found in the loaded libGLESv2) when the
// stand-in is off.
#include <GLES3/gl3.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace null_gl {

// Tested afresh on each call of a skipping entry point, so a change takes effect with the next GL
// call. It is a plain bool without synchronisation: change it on the thread that makes the GL
// calls, and between frames. Cleared between a skipped glBindTexture and its glTexImage2D, it
// would send the upload into the texture bound before.
inline bool enabled = false;
// Nothing here resets it, so the count for one frame is the difference between its values before
// and after. Each skipped call adds 1 whatever its size; forwarded calls add nothing.
inline uint64_t skipped = 0;

// F is the function pointer type the symbol is cast to. It must match the named function exactly,
// since nothing checks it at run time; the macro below takes both from the same token, which keeps
// them in step.
template <class F>
F real(const char* name) {
  // One static per F, so entry points of the same signature, such as glBindBuffer and
  // glBindTexture, share it, while other signatures open the library again and get the same loaded
  // copy. The handle is never closed, which keeps the pointers handed out valid until the program
  // ends.
  static void* library = dlopen("libGLESv2.so.2", RTLD_NOW);
  // The lookup goes through the library's handle on purpose. A search of the global scope would
  // find this program's own definition of the name first, and the forwarding call would then call
  // itself without end.
  void* f = library ? dlsym(library, name) : nullptr;
  // A library that failed to open and a name it does not have both arrive here as null and give
  // the same message.
  if (!f) {
    std::fprintf(stderr, "null GL: %s is not in the loaded libGLESv2\n", name);
    // There is no fallback: the wrappers call the pointer without a test. As lookups happen on the
    // first forwarded call, a missing name shows up only then, not at program start.
    std::abort();
  }
  return reinterpret_cast<F>(f);
}

}  // namespace null_gl

// The library's own entry point, looked up once.
#define HEXMARCH_NULL_GL_REAL(name) \
  ([] {                             \
    static const auto f = null_gl::real<decltype(&name)>(#name); \
    return f;                       \
  }())

extern "C" {

// The pattern of the skipping entry points: the flag is tested before the macro is reached, so a
// skipped call costs a test and an increment and does not even look up the driver's function.
GL_APICALL void GL_APIENTRY glActiveTexture(GLenum texture) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glActiveTexture)(texture);
}
// Building a program is forwarded in full whatever the flag says, so that compiling, linking and
// the later queries all see the same real objects.
GL_APICALL void GL_APIENTRY glAttachShader(GLuint program, GLuint shader) {
  return HEXMARCH_NULL_GL_REAL(glAttachShader)(program, shader);
}
GL_APICALL void GL_APIENTRY glBindAttribLocation(GLuint program, GLuint index, const GLchar *name) {
  return HEXMARCH_NULL_GL_REAL(glBindAttribLocation)(program, index, name);
}
GL_APICALL void GL_APIENTRY glBindBuffer(GLenum target, GLuint buffer) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glBindBuffer)(target, buffer);
}
// Attachments, draw buffers and the read buffer belong to the framebuffer bound in the driver.
// Those calls are skipped along with this one; forwarded alone, they would alter the framebuffer
// bound before.
GL_APICALL void GL_APIENTRY glBindFramebuffer(GLenum target, GLuint framebuffer) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glBindFramebuffer)(target, framebuffer);
}
GL_APICALL void GL_APIENTRY glBindRenderbuffer(GLenum target, GLuint renderbuffer) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glBindRenderbuffer)(target, renderbuffer);
}
GL_APICALL void GL_APIENTRY glBindTexture(GLenum target, GLuint texture) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glBindTexture)(target, texture);
}
// The vertex array holds the attribute pointers, their enables and divisors, and the element
// buffer binding. The calls that set these are skipped too, so the array last bound for real keeps
// its layout.
GL_APICALL void GL_APIENTRY glBindVertexArray(GLuint array) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glBindVertexArray)(array);
}
GL_APICALL void GL_APIENTRY glBlendFunc(GLenum sfactor, GLenum dfactor) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glBlendFunc)(sfactor, dfactor);
}
GL_APICALL void GL_APIENTRY glBlitFramebuffer(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glBlitFramebuffer)(srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter);
}
// The data is not read and the store keeps its old size. If a store of 1024 bytes is skipped up to
// 4096 and the flag is then cleared, a glBufferSubData of 512 bytes at offset 2048 is refused by
// the driver, as it still checks against 1024.
GL_APICALL void GL_APIENTRY glBufferData(GLenum target, GLsizeiptr size, const void *data, GLenum usage) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glBufferData)(target, size, data, usage);
}
GL_APICALL void GL_APIENTRY glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void *data) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glBufferSubData)(target, offset, size, data);
}
// Answers for the framebuffer last bound by a forwarded glBindFramebuffer, not for one whose bind
// was skipped.
GL_APICALL GLenum GL_APIENTRY glCheckFramebufferStatus(GLenum target) {
  return HEXMARCH_NULL_GL_REAL(glCheckFramebufferStatus)(target);
}
// The target keeps its earlier picture and depth, so what it holds after a skipped frame is not
// that frame's image.
GL_APICALL void GL_APIENTRY glClear(GLbitfield mask) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glClear)(mask);
}
GL_APICALL void GL_APIENTRY glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glClearColor)(red, green, blue, alpha);
}
GL_APICALL void GL_APIENTRY glClearDepthf(GLfloat d) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glClearDepthf)(d);
}
GL_APICALL void GL_APIENTRY glCompileShader(GLuint shader) {
  return HEXMARCH_NULL_GL_REAL(glCompileShader)(shader);
}
// The caller gets a real, nonzero name; 0 would mean failure in GL.
GL_APICALL GLuint GL_APIENTRY glCreateProgram() {
  return HEXMARCH_NULL_GL_REAL(glCreateProgram)();
}
GL_APICALL GLuint GL_APIENTRY glCreateShader(GLenum type) {
  return HEXMARCH_NULL_GL_REAL(glCreateShader)(type);
}
GL_APICALL void GL_APIENTRY glCullFace(GLenum mode) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glCullFace)(mode);
}
// Forwarded so that names from glGenBuffers are given back. Deleting a buffer that the driver has
// bound also resets that binding to 0, so driver state can change this way even in a skipped
// frame.
GL_APICALL void GL_APIENTRY glDeleteBuffers(GLsizei n, const GLuint *buffers) {
  return HEXMARCH_NULL_GL_REAL(glDeleteBuffers)(n, buffers);
}
GL_APICALL void GL_APIENTRY glDeleteFramebuffers(GLsizei n, const GLuint *framebuffers) {
  return HEXMARCH_NULL_GL_REAL(glDeleteFramebuffers)(n, framebuffers);
}
// GL only marks a program that is in use and frees it once another takes its place. With
// glUseProgram skipped, the program last used for real stays alive until a later forwarded call
// replaces it.
GL_APICALL void GL_APIENTRY glDeleteProgram(GLuint program) {
  return HEXMARCH_NULL_GL_REAL(glDeleteProgram)(program);
}
GL_APICALL void GL_APIENTRY glDeleteRenderbuffers(GLsizei n, const GLuint *renderbuffers) {
  return HEXMARCH_NULL_GL_REAL(glDeleteRenderbuffers)(n, renderbuffers);
}
GL_APICALL void GL_APIENTRY glDeleteShader(GLuint shader) {
  return HEXMARCH_NULL_GL_REAL(glDeleteShader)(shader);
}
GL_APICALL void GL_APIENTRY glDeleteTextures(GLsizei n, const GLuint *textures) {
  return HEXMARCH_NULL_GL_REAL(glDeleteTextures)(n, textures);
}
GL_APICALL void GL_APIENTRY glDeleteVertexArrays(GLsizei n, const GLuint *arrays) {
  return HEXMARCH_NULL_GL_REAL(glDeleteVertexArrays)(n, arrays);
}
GL_APICALL void GL_APIENTRY glDepthFunc(GLenum func) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glDepthFunc)(func);
}
// The mask governs clearing of depth as well as drawing. If the last forwarded call left it off,
// the first real glClear after the flag is cleared leaves depth untouched unless the mask is set
// again.
GL_APICALL void GL_APIENTRY glDepthMask(GLboolean flag) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glDepthMask)(flag);
}
GL_APICALL void GL_APIENTRY glDisable(GLenum cap) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glDisable)(cap);
}
GL_APICALL void GL_APIENTRY glDisableVertexAttribArray(GLuint index) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glDisableVertexAttribArray)(index);
}
GL_APICALL void GL_APIENTRY glDrawBuffers(GLsizei n, const GLenum *bufs) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glDrawBuffers)(n, bufs);
}
GL_APICALL void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void *indices) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glDrawElements)(mode, count, type, indices);
}
// Counts as one skipped call however many instances it asks for: 500 instances add 1, the same as
// a single glUniform1f.
GL_APICALL void GL_APIENTRY glDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void *indices, GLsizei instancecount) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glDrawElementsInstanced)(mode, count, type, indices, instancecount);
}
GL_APICALL void GL_APIENTRY glEnable(GLenum cap) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glEnable)(cap);
}
GL_APICALL void GL_APIENTRY glEnableVertexAttribArray(GLuint index) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glEnableVertexAttribArray)(index);
}
GL_APICALL void GL_APIENTRY glFramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glFramebufferRenderbuffer)(target, attachment, renderbuffertarget, renderbuffer);
}
GL_APICALL void GL_APIENTRY glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glFramebufferTexture2D)(target, attachment, textarget, texture, level);
}
GL_APICALL void GL_APIENTRY glFrontFace(GLenum mode) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glFrontFace)(mode);
}
GL_APICALL void GL_APIENTRY glGenBuffers(GLsizei n, GLuint *buffers) {
  return HEXMARCH_NULL_GL_REAL(glGenBuffers)(n, buffers);
}
GL_APICALL void GL_APIENTRY glGenFramebuffers(GLsizei n, GLuint *framebuffers) {
  return HEXMARCH_NULL_GL_REAL(glGenFramebuffers)(n, framebuffers);
}
GL_APICALL void GL_APIENTRY glGenRenderbuffers(GLsizei n, GLuint *renderbuffers) {
  return HEXMARCH_NULL_GL_REAL(glGenRenderbuffers)(n, renderbuffers);
}
GL_APICALL void GL_APIENTRY glGenTextures(GLsizei n, GLuint *textures) {
  return HEXMARCH_NULL_GL_REAL(glGenTextures)(n, textures);
}
GL_APICALL void GL_APIENTRY glGenVertexArrays(GLsizei n, GLuint *arrays) {
  return HEXMARCH_NULL_GL_REAL(glGenVertexArrays)(n, arrays);
}
GL_APICALL void GL_APIENTRY glGenerateMipmap(GLenum target) {
  return HEXMARCH_NULL_GL_REAL(glGenerateMipmap)(target);
}
GL_APICALL void GL_APIENTRY glGetActiveUniform(GLuint program, GLuint index, GLsizei bufSize, GLsizei *length, GLint *size, GLenum *type, GLchar *name) {
  return HEXMARCH_NULL_GL_REAL(glGetActiveUniform)(program, index, bufSize, length, size, type, name);
}
GL_APICALL void GL_APIENTRY glGetFloatv(GLenum pname, GLfloat *data) {
  return HEXMARCH_NULL_GL_REAL(glGetFloatv)(pname, data);
}
// Reports the driver's values, not the skipped ones. After a real glViewport of 1280 by 720 and a
// skipped one of 640 by 360, a query of the viewport still gives 1280 by 720.
GL_APICALL void GL_APIENTRY glGetIntegerv(GLenum pname, GLint *data) {
  return HEXMARCH_NULL_GL_REAL(glGetIntegerv)(pname, data);
}
GL_APICALL void GL_APIENTRY glGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei *length, GLchar *infoLog) {
  return HEXMARCH_NULL_GL_REAL(glGetProgramInfoLog)(program, bufSize, length, infoLog);
}
GL_APICALL void GL_APIENTRY glGetProgramiv(GLuint program, GLenum pname, GLint *params) {
  return HEXMARCH_NULL_GL_REAL(glGetProgramiv)(program, pname, params);
}
GL_APICALL void GL_APIENTRY glGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *infoLog) {
  return HEXMARCH_NULL_GL_REAL(glGetShaderInfoLog)(shader, bufSize, length, infoLog);
}
GL_APICALL void GL_APIENTRY glGetShaderiv(GLuint shader, GLenum pname, GLint *params) {
  return HEXMARCH_NULL_GL_REAL(glGetShaderiv)(shader, pname, params);
}
GL_APICALL const GLubyte * GL_APIENTRY glGetString(GLenum name) {
  return HEXMARCH_NULL_GL_REAL(glGetString)(name);
}
GL_APICALL GLint GL_APIENTRY glGetUniformLocation(GLuint program, const GLchar *name) {
  return HEXMARCH_NULL_GL_REAL(glGetUniformLocation)(program, name);
}
GL_APICALL void GL_APIENTRY glLinkProgram(GLuint program) {
  return HEXMARCH_NULL_GL_REAL(glLinkProgram)(program);
}
// Sets how rows are laid out in memory for texture uploads and for reading pixels, which are
// skipped as well.
GL_APICALL void GL_APIENTRY glPixelStorei(GLenum pname, GLint param) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glPixelStorei)(pname, param);
}
GL_APICALL void GL_APIENTRY glPolygonOffset(GLfloat factor, GLfloat units) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glPolygonOffset)(factor, units);
}
GL_APICALL void GL_APIENTRY glReadBuffer(GLenum src) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glReadBuffer)(src);
}
// A skipped read leaves the caller's memory as it was, so pixels holds whatever was there before;
// do not use it as a picture of the frame. The wait for the driver to finish drawing is gone too.
GL_APICALL void GL_APIENTRY glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void *pixels) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glReadPixels)(x, y, width, height, format, type, pixels);
}
GL_APICALL void GL_APIENTRY glRenderbufferStorage(GLenum target, GLenum internalformat, GLsizei width, GLsizei height) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glRenderbufferStorage)(target, internalformat, width, height);
}
GL_APICALL void GL_APIENTRY glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glScissor)(x, y, width, height);
}
GL_APICALL void GL_APIENTRY glShaderSource(GLuint shader, GLsizei count, const GLchar *const*string, const GLint *length) {
  return HEXMARCH_NULL_GL_REAL(glShaderSource)(shader, count, string, length);
}
// The pixels are not read, and the texture level keeps its earlier size, format and contents.
GL_APICALL void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void *pixels) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glTexImage2D)(target, level, internalformat, width, height, border, format, type, pixels);
}
GL_APICALL void GL_APIENTRY glTexParameterf(GLenum target, GLenum pname, GLfloat param) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glTexParameterf)(target, pname, param);
}
GL_APICALL void GL_APIENTRY glTexParameteri(GLenum target, GLenum pname, GLint param) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glTexParameteri)(target, pname, param);
}
GL_APICALL void GL_APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const void *pixels) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glTexSubImage2D)(target, level, xoffset, yoffset, width, height, format, type, pixels);
}
GL_APICALL void GL_APIENTRY glUniform1f(GLint location, GLfloat v0) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glUniform1f)(location, v0);
}
GL_APICALL void GL_APIENTRY glUniform1i(GLint location, GLint v0) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glUniform1i)(location, v0);
}
GL_APICALL void GL_APIENTRY glUniform2f(GLint location, GLfloat v0, GLfloat v1) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glUniform2f)(location, v0, v1);
}
GL_APICALL void GL_APIENTRY glUniform3f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glUniform3f)(location, v0, v1, v2);
}
GL_APICALL void GL_APIENTRY glUniform4f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glUniform4f)(location, v0, v1, v2, v3);
}
// Uniforms go to the program in use, so they are skipped together with glUseProgram; forwarded
// alone they would overwrite the values of the program used before. The matrices are not read: a
// count of 2 would be 32 floats, yet adds 1 to the tally.
GL_APICALL void GL_APIENTRY glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat *value) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glUniformMatrix4fv)(location, count, transpose, value);
}
GL_APICALL void GL_APIENTRY glUseProgram(GLuint program) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glUseProgram)(program);
}
GL_APICALL void GL_APIENTRY glVertexAttrib2f(GLuint index, GLfloat x, GLfloat y) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glVertexAttrib2f)(index, x, y);
}
GL_APICALL void GL_APIENTRY glVertexAttrib3f(GLuint index, GLfloat x, GLfloat y, GLfloat z) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glVertexAttrib3f)(index, x, y, z);
}
GL_APICALL void GL_APIENTRY glVertexAttrib4f(GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glVertexAttrib4f)(index, x, y, z, w);
}
GL_APICALL void GL_APIENTRY glVertexAttribDivisor(GLuint index, GLuint divisor) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glVertexAttribDivisor)(index, divisor);
}
// In the driver this call also records which buffer is bound to GL_ARRAY_BUFFER at that moment. It
// has to be skipped whenever glBindBuffer is, or the attribute would be tied to an earlier buffer.
GL_APICALL void GL_APIENTRY glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void *pointer) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glVertexAttribPointer)(index, size, type, normalized, stride, pointer);
}
GL_APICALL void GL_APIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  if (null_gl::enabled) {
    ++null_gl::skipped;
    return;
  }
  HEXMARCH_NULL_GL_REAL(glViewport)(x, y, width, height);
}

}  // extern "C"

#undef HEXMARCH_NULL_GL_REAL
