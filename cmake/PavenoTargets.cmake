# Common compile settings for every target of ours; third-party code never sees these flags.
function(paveno_setup_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wsuggest-override
                                           -Wnon-virtual-dtor -Wformat=2)
  if(PAVENO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING
                                                QT_USE_QSTRINGBUILDER)
  if(PAVENO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
