// A module for the installer's tests to load while it is installed.
extern "C" int QxmInstallerTestModule()
{
    return 141;
}
