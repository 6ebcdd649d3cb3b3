// Under AddressSanitizer and ThreadSanitizer an allocation too large to satisfy aborts the
// process by default; the tests of allocation failures need the null result
// that the program itself gets.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_options() { return "allocator_may_return_null=1"; }
#endif
