inherited frmBaseRpt: TfrmBaseRpt
  inherited pgOption: TExtPageControl
    inherited tsOption2: TTabSheet
      object lblDateType: TLabel
        Left = 224
        Top = 9
        Caption = '日期類型'
        FocusControl = cboDateType
      end
      object cboDateType: TComboBox
        Left = 280
        Top = 5
        Width = 130
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          '公曆 YYYYMMDD'
          '公曆 MMDDYYYY'
          '公曆 DDMMYYYY'
          '民國年 YYMMDD'
          '民國年 YYYMMDD')
        TabOrder = 1
      end
      object grpGenType: TGroupBox
        Left = 242
        Top = 31
        Width = 146
        Height = 62
        Caption = '報表產生選項'
        Hint = '資訊產生的類型'
        TabOrder = 3
        object chkView: TBitCheckBox
          Left = 8
          Top = 13
          Width = 130
          Height = 17
          Caption = '產生報表'
          Checked = True
          Hint = '產生報表檔'
          TabOrder = 0
          OnClick = chkViewClick
        end
        object chkHTML: TBitCheckBox
          Left = 8
          Top = 28
          Width = 130
          Height = 17
          Caption = '可供網頁瀏覽'
          Hint = '直接產生HTML'
          TabOrder = 1
          OnClick = chkViewClick
        end
        object chkDirectPrint: TBitCheckBox
          Left = 8
          Top = 43
          Width = 130
          Height = 17
          Caption = '直接列印'
          Enabled = False
          TabOrder = 2
          OnClick = chkViewClick
        end
      end
      object grpNote: TGroupBox
        Left = 8
        Top = 152
        Width = 420
        Height = 99
        Caption = '註記'
        TabOrder = 5
        object lblNoteID: TLabel
          Left = 22
          Top = 16
          Caption = '代號'
          FocusControl = edNoteID
        end
        object lblNote1: TLabel
          Left = 10
          Top = 39
          Caption = '註記一'
          FocusControl = edNote1
        end
        object lblNote2: TLabel
          Left = 10
          Top = 59
          Caption = '註記二'
          FocusControl = edNote2
        end
        object lblNote3: TLabel
          Left = 10
          Top = 79
          Caption = '註記三'
          FocusControl = edNote3
        end
        object edNoteID: TEdit
          Left = 53
          Top = 12
          Width = 65
          Height = 21
          Hint = '[F2]註記資訊查詢'
          MaxLength = 6
          TabOrder = 0
          OnEnter = edNoteIDEnter
          OnExit = edNoteIDExit
        end
        object btnNote: TF2Button
          Left = 118
          Top = 12
          Width = 21
          Height = 21
          Hint = '註記資訊查詢'
          F2Control = edNoteID
          GlyphIndex = 81
        end
        object chkNoteEPPrint: TBitCheckBox
          Left = 148
          Top = 15
          Width = 261
          Height = 17
          Caption = '每頁列印註記'
          TabOrder = 1
        end
        object edNote1: TEdit
          Left = 53
          Top = 34
          Width = 365
          Height = 21
          MaxLength = 255
          TabOrder = 2
        end
        object edNote2: TEdit
          Left = 53
          Top = 54
          Width = 365
          Height = 21
          MaxLength = 255
          TabOrder = 3
        end
        object edNote3: TEdit
          Left = 53
          Top = 74
          Width = 365
          Height = 21
          MaxLength = 255
          TabOrder = 4
        end
      end
      object grpSignIn: TGroupBox
        Left = 8
        Top = 256
        Width = 420
        Height = 99
        Caption = '簽核'
        TabOrder = 6
        object lblSignInID: TLabel
          Left = 22
          Top = 16
          Caption = '編號'
          FocusControl = edSignInID
        end
        object lblSignIn1: TLabel
          Left = 9
          Top = 38
          Caption = '簽核一'
          FocusControl = edSignIn1
        end
        object lblSignIn2: TLabel
          Left = 9
          Top = 58
          Caption = '簽核二'
          FocusControl = edSignIn2
        end
        object lblSignIn3: TLabel
          Left = 9
          Top = 78
          Caption = '簽核三'
          FocusControl = edSignIn3
        end
        object edSignInID: TEdit
          Left = 53
          Top = 12
          Width = 65
          Height = 21
          Hint = '[F2]簽核資訊查詢'
          MaxLength = 6
          TabOrder = 0
          OnEnter = edNoteIDEnter
          OnExit = edSignInIDExit
        end
        object btnSignIn: TF2Button
          Left = 118
          Top = 12
          Width = 21
          Height = 21
          Hint = '簽核資訊查詢'
          F2Control = edSignInID
          GlyphIndex = 81
        end
        object chkSignInEPPrint: TBitCheckBox
          Left = 148
          Top = 16
          Width = 261
          Height = 17
          Caption = '每頁列印簽核'
          TabOrder = 1
        end
        object edSignIn1: TEdit
          Left = 53
          Top = 34
          Width = 365
          Height = 21
          MaxLength = 255
          TabOrder = 2
        end
        object edSignIn2: TEdit
          Left = 53
          Top = 54
          Width = 365
          Height = 21
          MaxLength = 255
          TabOrder = 3
        end
        object edSignIn3: TEdit
          Left = 53
          Top = 74
          Width = 365
          Height = 21
          MaxLength = 255
          TabOrder = 4
        end
      end
    end
  end
  inherited Panel1: TPanel
    inherited btnOk: TBitBtn
      Caption = '後台處理'
      Hint = '後台處理'
    end
    object btnWebDesign: TBitBtn
      Left = 83
      Top = 9
      Width = 75
      Height = 25
      Caption = 'web報表'
      Hint = 'web報表'
      TabOrder = 3
      OnClick = btnWebDesignClick
    end
    object btnQuery: TBitBtn
      Left = 166
      Top = 9
      Width = 75
      Height = 25
      Caption = '直接查詢'
      Hint = '直接查詢'
      TabOrder = 4
      OnClick = btnQueryClick
    end
    object btnDesign: TBitBtn
      Left = 246
      Top = 9
      Width = 75
      Height = 25
      Caption = '設計報表'
      Hint = '設計報表'
      TabOrder = 5
      OnClick = btnDesignClick
    end
  end
end
