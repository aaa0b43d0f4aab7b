# The key of the data-table cache cipher (CryptoString): a build setting, so that a build
# for release can use its own. The back end enciphers with the same 16 bytes as key and IV.
# The value is checked here and never printed; a bad value stops the configure step.
# Allowed: letters, digits and _ . ~ ! @ % ^ * + = : , / ? - (characters that travel safely
# through a compile definition on every generator).
set(MARROWBY_TABLE_CACHE_KEY "zubqk7vorelint39" CACHE STRING
  "Key of the data-table cache cipher: exactly 16 characters from A-Z a-z 0-9 _ . ~ ! @ % ^ * + = : , / ? -")
mark_as_advanced(MARROWBY_TABLE_CACHE_KEY)

string(LENGTH "${MARROWBY_TABLE_CACHE_KEY}" marrowby_key_length)
if(NOT marrowby_key_length EQUAL 16 OR NOT MARROWBY_TABLE_CACHE_KEY MATCHES "^[A-Za-z0-9_.~!@%^*+=:,/?-]+$")
  message(FATAL_ERROR "MARROWBY_TABLE_CACHE_KEY must be exactly 16 characters from "
                      "A-Z a-z 0-9 _ . ~ ! @ % ^ * + = : , / ? - (its value is not shown)")
endif()

target_compile_definitions(marrowby_game PRIVATE MARROWBY_TABLE_CACHE_KEY="${MARROWBY_TABLE_CACHE_KEY}")
