// Memory the system's graphics, font and bus libraries keep for the life of the process (caches,
// driver state that outlives the last context). The leak checker of sanitized builds reads this
// list; leaks of our own code are still reported.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libfontconfig.so\n"
         "leak:libLLVM\n"
         "leak:_dri.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n";
}
