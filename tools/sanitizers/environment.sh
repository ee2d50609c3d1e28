# The sanitizers' settings for the tests and fuzz targets of a sanitizer
# build (./test.sh --sanitize, tools/fuzz.sh); sourced from the repository
# root. Leaks inside system libraries that the programs load are suppressed
# in lsan.supp; nothing of ours is.
# intercept_tls_get_addr=0: the leak checker's own record of the threads'
# dynamic TLS blocks misreads this C library's layout and now and then
# crashes the checker at the end of a run ("Tracer caught signal 11" in
# ScanRangeForPointers, at addresses no block has; seen with the threads of
# GStreamer's plugins). The blocks come from malloc and hang off each
# thread's descriptor, which the checker scans anyway, so nothing they point
# to reads as leaked without the record.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$PWD/tools/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
