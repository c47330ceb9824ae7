// The leak check of the fuzz targets that keep the data framework alive between inputs.
// Property values hold their object pointers in a payload aligned to four bytes, which the
// leak checker's default scan of eight-byte words does not see: without the unaligned scan
// every value object of a live property would be reported as lost.

extern "C" const char* __lsan_default_options()
{
    return "use_unaligned=1";
}
