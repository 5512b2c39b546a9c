# lld when the compiler can drive it (install-deps.sh installs it): it links
# our many test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" VARNOK_HAVE_LLD)
if(VARNOK_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
