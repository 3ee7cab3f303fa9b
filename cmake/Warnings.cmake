# One place for the warning flags; every target links velmora_warnings.
add_library(velmora_warnings INTERFACE)
add_library(velmora::warnings ALIAS velmora_warnings)
if(MSVC)
    target_compile_options(velmora_warnings INTERFACE /W4 /utf-8)
    if(VELMORA_WERROR)
        target_compile_options(velmora_warnings INTERFACE /WX)
    endif()
else()
    target_compile_options(velmora_warnings INTERFACE -Wall -Wextra -Wpedantic)
    if(VELMORA_WERROR)
        target_compile_options(velmora_warnings INTERFACE -Werror)
    endif()
endif()
# Keep the code free of APIs that Qt 6.4 already deprecates.
target_compile_definitions(velmora_warnings INTERFACE QT_DISABLE_DEPRECATED_UP_TO=0x060400
                                                      QT_NO_KEYWORDS)
