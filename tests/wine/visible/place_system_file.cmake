# Puts SOURCE in place of TARGET, a file of a Wine state's system folder.
# The state's system files are hard links to the pristine prefix's: the link
# is removed first, so the copy never writes into the file they share.
file(REMOVE ${TARGET})
file(COPY_FILE ${SOURCE} ${TARGET})
